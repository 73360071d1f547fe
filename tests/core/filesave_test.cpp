// Saves that keep the old file: the helper, and the tree, INI and XML saves
// made to fail (missing folder, a directory in the file's place, a full
// disk, a read-only folder), a leftover temporary file, and processes killed
// in mid-save.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <functional>
#include <string>

#include "core/filesave.h"
#include "core/iniconf.h"
#include "core/kqxml.h"
#include "core/platform.h"
#include "core/ptree.h"
#include "tests/core/support/testfiles.h"

#ifndef _WIN32
#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

std::string str(XString const& s)
{
    return s.c_str() ? s.c_str() : "";
}

std::string temp(char const* path)
{
    return std::string(path) + filesave::tempSuffix();
}

// Each save with some 40 to 60 KB to write, so a small full disk stops it midway.
struct Saver {
    char const* name;
    std::function<bool(char const* path)> save;
};

bool saveXml(char const* path)
{
    xmltree doc("State");
    for (int i = 0; i < 2000; ++i)
        doc.addNode("Item", IntToStr(i) + " of the state", nullptr);
    return doc.saveToFile(path);
}

bool saveTree(char const* path)
{
    ptree tree;
    for (int i = 0; i < 2000; ++i)
        tree.addnode(("node of the tree " + std::to_string(i)).c_str(), nullptr);
    return tree.savetofile(path) > 0;
}

bool saveIni(char const* path)
{
    TIniConfig ini(path, false);
    for (int i = 0; i < 2000; ++i)
        ini.writeString("Main", "Key" + IntToStr(i), "value of the key");
    return ini.write();  // the destructor's write fails or succeeds alike
}

Saver const savers[] = {
    {"xml", saveXml},
    {"tree", saveTree},
    {"ini", saveIni},
};

}  // namespace

TEST(FileSave, WritesThroughATemporaryFile)
{
    char const* path = "filesave_plain.bin";
    ASSERT_TRUE(testfiles::write(path, "old"));
    EXPECT_TRUE(filesave::save(path, "wb", [](std::FILE* f) { return std::fputs("new", f) >= 0; }));
    EXPECT_EQ("new", testfiles::read(path));
    EXPECT_FALSE(platform::fileExists(temp(path).c_str()));

    // The writer's failure keeps the old file and leaves no temporary one.
    EXPECT_FALSE(filesave::save(path, "wb", [](std::FILE* f) {
        std::fputs("partial", f);
        return false;
    }));
    EXPECT_EQ("new", testfiles::read(path));
    EXPECT_FALSE(platform::fileExists(temp(path).c_str()));
    EXPECT_FALSE(filesave::save(nullptr, "wb", [](std::FILE*) { return true; }));
    EXPECT_FALSE(filesave::save("", "wb", [](std::FILE*) { return true; }));
    std::remove(path);
}

TEST(FileSave, EachSaveWritesAndReplaces)
{
    for (Saver const& s : savers) {
        SCOPED_TRACE(s.name);
        char const* path = "filesave_each.dat";
        ASSERT_TRUE(testfiles::write(path, "old contents"));
        EXPECT_TRUE(s.save(path));
        EXPECT_GT(testfiles::read(path).size(), 40000u);
        EXPECT_FALSE(platform::fileExists(temp(path).c_str()));
        std::remove(path);
    }
}

TEST(FileSave, MissingFolderCreatesNothing)
{
    for (Saver const& s : savers) {
        SCOPED_TRACE(s.name);
        EXPECT_FALSE(s.save("filesave_no_such_dir/state.dat"));
        EXPECT_FALSE(platform::fileExists("filesave_no_such_dir"));
    }
}

TEST(FileSave, DirectoryInTheFilesPlaceStays)
{
    for (Saver const& s : savers) {
        SCOPED_TRACE(s.name);
        char const* path = "filesave_dir.dat";
        ASSERT_TRUE(testfiles::makeDir(path));
        EXPECT_FALSE(s.save(path));
        // The empty directory is still there (it can be made again only once gone).
        EXPECT_TRUE(platform::fileExists(path));
        EXPECT_FALSE(testfiles::makeDir(path));
        EXPECT_FALSE(platform::fileExists(temp(path).c_str()));
        testfiles::removeDir(path);
    }
}

// A failed save names the system's reason for the step that failed; a save
// that works names none.
TEST(FileSave, AFailureNamesTheSystemsReason)
{
    auto write = [](std::FILE* f) { return std::fputs("new", f) >= 0; };
    std::string cause = "left over";
    EXPECT_TRUE(filesave::save("filesave_cause.dat", "wb", write, &cause));
    EXPECT_EQ("", cause);
    std::remove("filesave_cause.dat");

    char const* dir = "filesave_cause_dir.dat";
    ASSERT_TRUE(testfiles::makeDir(dir));
    struct {
        char const* what;
        char const* path;
        int code;  // the C library's error the message is for (0: any message)
    } const rows[] = {
        {"missing folder", "filesave_no_such_dir/state.dat", ENOENT},
#ifdef _WIN32
        {"directory in the file's place", dir, 0},
#else
        {"directory in the file's place", dir, EISDIR},
#endif
    };
    for (auto const& r : rows) {
        SCOPED_TRACE(r.what);
        cause.clear();
        EXPECT_FALSE(filesave::save(r.path, "wb", write, &cause));
        EXPECT_FALSE(cause.empty());
#ifndef _WIN32
        EXPECT_EQ(std::strerror(r.code), cause);
#endif
    }
    testfiles::removeDir(dir);
}

TEST(FileSave, LeftoverTemporaryFileIsReplacedNotRead)
{
    char const* path = "filesave_left.xml";
    std::string const left = temp(path);
    ASSERT_TRUE(testfiles::write(left.c_str(), "<Broken><Item>half"));
    xmltree doc;
    doc.loadFromFile(path);
    EXPECT_EQ(3, doc.lastError());  // the leftover is no state
    ASSERT_TRUE(saveXml(path));
    EXPECT_FALSE(platform::fileExists(left.c_str()));
    doc.loadFromFile(path);
    EXPECT_EQ(0, doc.lastError());
    EXPECT_EQ("State", str(doc.getRootName()));
    EXPECT_EQ(2000, doc.getRoot()->count());
    std::remove(path);
}

#ifndef _WIN32

// A file size limit makes writes fail as on a full disk.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit small = old_;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &old_); }

private:
    rlimit old_;
};

TEST(FileSave, FullDiskKeepsTheOldFile)
{
    for (Saver const& s : savers) {
        SCOPED_TRACE(s.name);
        char const* path = "filesave_full.dat";
        ASSERT_TRUE(testfiles::write(path, "old contents"));
        bool saved;
        {
            FullDisk full(4096);
            saved = s.save(path);
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ("old contents", testfiles::read(path));
        EXPECT_FALSE(platform::fileExists(temp(path).c_str()));
        std::remove(path);
    }
    // The reason given is the system's: the file may grow no further.
    xmltree doc("State");
    for (int i = 0; i < 2000; ++i)
        doc.addNode("Item", IntToStr(i) + " of the state", nullptr);
    std::string cause;
    {
        FullDisk full(4096);
        EXPECT_FALSE(doc.saveToFile("filesave_full.dat", &cause));
    }
    EXPECT_EQ(std::strerror(EFBIG), cause);
    EXPECT_FALSE(platform::fileExists("filesave_full.dat"));
}

// Saves killed at random points: every load finds a whole state, the one
// before or one written after it, never a broken one.
TEST(FileSave, KilledSavesLeaveAWholeState)
{
    char const* path = "filesave_killed.xml";
    int const items = 1500;
    auto save = [&](int generation) {
        xmltree doc("State");
        doc.getRoot()->addAttr("generation", IntToStr(generation));
        for (int i = 0; i < items; ++i)
            doc.addNode("Item", IntToStr(generation), nullptr);
        return doc.saveToFile(path);
    };
    // Kills spread over a few saves' time, so some land in a save and some after one.
    auto const start = std::chrono::steady_clock::now();
    ASSERT_TRUE(save(0));
    long long const once = std::chrono::duration_cast<std::chrono::microseconds>(
                               std::chrono::steady_clock::now() - start).count() + 1000;
    int last = 0;
    unsigned seed = 12345;
    // On a loaded machine a child may not finish one save before it is killed:
    // then rounds go on, each waiting longer, until one has finished.
    for (int round = 0; round < 40 || (last == 0 && round < 200); ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int g = last + 1;; ++g)
                save(g);
        }
        seed = seed * 1103515245u + 12345u;
        long long const wait = once / 2 + static_cast<long long>((seed >> 16) % static_cast<unsigned>(once * 4));
        usleep(static_cast<useconds_t>(round < 40 ? wait : wait * (round - 38)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        xmltree doc;
        doc.loadFromFile(path);
        ASSERT_EQ(0, doc.lastError()) << "round " << round;
        xmlnode* root = doc.getRoot();
        ASSERT_NE(nullptr, root) << "round " << round;
        ASSERT_EQ("State", str(root->getName()));
        int const generation = root->getAttrByName("generation")->getAsInteger();
        EXPECT_GE(generation, last);
        ASSERT_EQ(items, root->count()) << "round " << round;
        for (xmlnode* c = root->getFirstCh(); c; c = c->getNext())
            ASSERT_EQ(generation, c->getValue().ToInt()) << "round " << round;
        last = generation;
    }
    EXPECT_GT(last, 0);  // some saves did finish
    std::remove(path);
    std::remove(temp(path).c_str());
}

// The user the read-only folder test saves as when the tests run as root
// (root writes into any folder).
uid_t const nobody = 65534;
gid_t const nogroup = 65534;

// Results of one saver in a read-only folder, one bit each.
enum { savedInReadOnly = 1, oldFileChanged = 2, tempFileLeft = 4, failedInWritable = 8 };

// Each saver into ro/state.<name> (the folder read-only, the file itself
// writable) and, as a check that saving works at all, into rw/.
int saveIntoReadOnly(std::string const& ro, std::string const& rw)
{
    int result = 0;
    for (int i = 0; i < 3; ++i) {
        Saver const& s = savers[i];
        std::string const path = ro + "/state." + s.name;
        int bits = 0;
        if (s.save(path.c_str()))
            bits |= savedInReadOnly;
        if (testfiles::read(path.c_str()) != "old contents")
            bits |= oldFileChanged;
        if (platform::fileExists(temp(path.c_str()).c_str()))
            bits |= tempFileLeft;
        if (!s.save((rw + "/state." + s.name).c_str()))
            bits |= failedInWritable;
        result |= bits << (4 * i);
    }
    return result;
}

TEST(FileSave, ReadOnlyFolderKeepsTheOldFile)
{
    char base[] = "/tmp/filesave_ro.XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(base));
    std::string const ro = std::string(base) + "/ro";
    std::string const rw = std::string(base) + "/rw";
    ASSERT_TRUE(testfiles::makeDir(ro.c_str()));
    ASSERT_TRUE(testfiles::makeDir(rw.c_str()));
    for (Saver const& s : savers)
        ASSERT_TRUE(testfiles::write((ro + "/state." + s.name).c_str(), "old contents"));
    bool const root = geteuid() == 0;
    if (root) {
        // Everything belongs to nobody, who may write the files but not the folder.
        ASSERT_EQ(0, chmod(base, 0755));
        for (std::string const& d : {ro, rw})
            ASSERT_EQ(0, chown(d.c_str(), nobody, nogroup));
        for (Saver const& s : savers)
            ASSERT_EQ(0, chown((ro + "/state." + s.name).c_str(), nobody, nogroup));
    }
    ASSERT_EQ(0, chmod(ro.c_str(), 0555));

    int result = -1;
    if (root) {
        // The saves in a child that has become nobody; the result comes through a pipe.
        int pipeEnds[2];
        ASSERT_EQ(0, pipe(pipeEnds));
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            if (setgroups(0, nullptr) == 0 && setgid(nogroup) == 0 && setuid(nobody) == 0 && getuid() != 0) {
                int const bits = saveIntoReadOnly(ro, rw);
                if (write(pipeEnds[1], &bits, sizeof bits) != sizeof bits)
                    _exit(2);
                _exit(0);  // no exit handlers: the parent's test reports
            }
            _exit(1);
        }
        close(pipeEnds[1]);
        int bits = 0;
        bool const got = read(pipeEnds[0], &bits, sizeof bits) == sizeof bits;
        close(pipeEnds[0]);
        int status = 0;
        ASSERT_EQ(child, waitpid(child, &status, 0));
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 1) << "could not become user nobody";
        ASSERT_TRUE(got && WEXITSTATUS(status) == 0);
        result = bits;
    } else {
        result = saveIntoReadOnly(ro, rw);
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(savers[i].name);
        int const bits = result >> (4 * i);
        EXPECT_FALSE(bits & savedInReadOnly) << "the save reported success";
        EXPECT_FALSE(bits & oldFileChanged);
        EXPECT_FALSE(bits & tempFileLeft);
        EXPECT_FALSE(bits & failedInWritable) << "saving fails in a writable folder too";
    }

    chmod(ro.c_str(), 0755);
    for (Saver const& s : savers) {
        std::remove((ro + "/state." + s.name).c_str());
        std::remove((rw + "/state." + s.name).c_str());
    }
    testfiles::removeDir(ro.c_str());
    testfiles::removeDir(rw.c_str());
    testfiles::removeDir(base);
}

#endif

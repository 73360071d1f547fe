// The command line split into options and their look-ups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cmdlineopt.h"

namespace {

// Options as "name" or "name=value" texts; a missing value shows no '='.
std::vector<std::string> parsed(char const* text)
{
    std::string work(text);
    TCmdLineOptions opts(&work[0]);
    EXPECT_EQ(text, work);  // the text is not changed
    std::vector<std::string> r;
    for (int i = 0; opts[i]; ++i) {
        std::string s = opts[i]->name();
        // A null value adds nothing while an empty one still adds '=', so "a" and "a=" stay
        // distinct.
        if (opts[i]->value())
            s += std::string("=") + opts[i]->value();
        r.push_back(s);
    }
    return r;
}

using Tokens = std::vector<std::string>;

}  // namespace

TEST(TCmdLineOption, SplitsAtTheFirstEquals)
{
    TCmdLineOption none;
    EXPECT_EQ(nullptr, none.name());
    EXPECT_EQ(nullptr, none.value());
    TCmdLineOption null(nullptr);
    EXPECT_EQ(nullptr, null.name());

    struct Case { char const* token; char const* name; char const* value; };
    // An '=' at the very start belongs to the name, so the split is at the first '=' after it:
    // "==" gives "=" and "", "=a=b" gives "=a" and "b", and "=a" has no value.
    Case const cases[] = {
        {"a=", "a", ""}, {"=a", "=a", nullptr}, {"a=b=c", "a", "b=c"}, {"--tray", "--tray", nullptr},
        {"--skinname=Blue", "--skinname", "Blue"}, {"", "", nullptr}, {"==", "=", ""}, {"=a=b", "=a", "b"},
    };
    for (Case const& c : cases) {
        TCmdLineOption o(c.token);
        // An empty token has an empty name, unlike a null one, whose name is null.
        ASSERT_NE(nullptr, o.name()) << c.token;
        EXPECT_STREQ(c.name, o.name()) << c.token;
        if (c.value)
            EXPECT_STREQ(c.value, o.value()) << c.token;
        else
            EXPECT_EQ(nullptr, o.value()) << c.token;
    }
}

TEST(TCmdLineOptions, Splitting)
{
    struct Case { char const* text; Tokens tokens; };
    // Spaces separate tokens, and runs of them give no empty ones; a tab does not separate. Quotes
    // shield spaces and stay in the token, and an unclosed one runs to the end of the text, its
    // double space kept.
    Case const cases[] = {
        {"", {}},
        {"    ", {}},
        {"--skinname=Blue --tray", {"--skinname=Blue", "--tray"}},
        {"--skinname=\"My Skin\"", {"--skinname=\"My Skin\""}},
        {"  --tray   x", {"--tray", "x"}},
        {"a\tb", {"a\tb"}},
        {"'a b' c", {"'a b'", "c"}},
        {"\"a b' c d", {"\"a b'", "c", "d"}},  // either quote closes the other
        {"x \"unclosed  rest", {"x", "\"unclosed  rest"}},
        {"a=\"\" b", {"a=\"\"", "b"}},
    };
    for (Case const& c : cases)
        EXPECT_EQ(c.tokens, parsed(c.text)) << c.text;
    TCmdLineOptions none(static_cast<char*>(nullptr));
    EXPECT_EQ(nullptr, none[0]);
}

TEST(TCmdLineOptions, LongTokensAreKeptWhole)
{
    // The first token is 11 + 5000 characters long; finding --tray after it shows that the rest
    // was not lost or split wrongly.
    std::string value(5000, 'v');
    std::string text = "--skinname=" + value + " --tray";
    TCmdLineOptions opts(&text[0]);
    EXPECT_EQ(value, opts.getOptionValue("--skinname"));
    EXPECT_TRUE(opts.haveOption("--tray"));
}

TEST(TCmdLineOptions, Lookups)
{
    // x is there twice: the index look-up gives the first, entry 0, but the value look-up by name
    // passes over it, as it has no value, and returns "2" from entry 2.
    char text[] = "x y=1 x=2";
    TCmdLineOptions opts(text);
    EXPECT_TRUE(opts.haveOption("x"));
    EXPECT_EQ(0, opts.getOptionIndex("x"));
    EXPECT_EQ(1, opts.getOptionIndex("y"));
    EXPECT_EQ(-1, opts.getOptionIndex("z"));
    EXPECT_STREQ("2", opts.getOptionValue("x"));
    EXPECT_STREQ("1", opts.getOptionValue(1));
    EXPECT_EQ(nullptr, opts.getOptionValue(0));
    EXPECT_EQ(nullptr, opts.getOptionValue(3));
    EXPECT_EQ(nullptr, opts.getOptionValue(-1));
    EXPECT_EQ(nullptr, opts.getOptionValue("z"));
    EXPECT_EQ(nullptr, opts[3]);
    EXPECT_EQ(nullptr, opts[-1]);
    // A null here must end the test, as the next line dereferences it.
    ASSERT_NE(nullptr, opts[2]);
    EXPECT_STREQ("x", opts[2]->name());
    EXPECT_FALSE(opts.haveOption(nullptr));
    EXPECT_EQ(nullptr, opts.getOptionValue(static_cast<char const*>(nullptr)));
}

TEST(TCmdLineOptions, NamesCompareExactly)
{
    char text[] = "--tray";
    TCmdLineOptions opts(text);
    EXPECT_FALSE(opts.haveOption("--Tray"));
    EXPECT_FALSE(opts.haveOption("tray"));
    EXPECT_FALSE(opts.haveOption("--tra"));
    EXPECT_TRUE(opts.haveOption("--tray"));
}

TEST(TCmdLineOptions, ArgumentsAndAdding)
{
    char a0[] = "a b=c";
    char a1[] = "d=e";
    char* args[] = {a0, a1, nullptr};
    // Each argument is one option, spaces and all, so "a b=c" is named "a b"; the null third entry
    // is skipped, leaving two.
    TCmdLineOptions opts(args, 3);
    EXPECT_EQ(2, opts.count());
    EXPECT_STREQ("a b", opts[0]->name());
    EXPECT_STREQ("c", opts.getOptionValue("a b"));
    EXPECT_STREQ("e", opts.getOptionValue("d"));
    opts.addOption("f");
    opts.addOption(nullptr);
    EXPECT_EQ(2, opts.getOptionIndex("f"));
    opts.clear();
    EXPECT_EQ(0, opts.count());
    EXPECT_EQ(nullptr, opts[0]);
    // The count of 4 is not followed when the array is null.
    TCmdLineOptions empty(nullptr, 4);
    EXPECT_EQ(0, empty.count());
}

// The command line as a list of name/value options, split at the first "=".
#pragma once

#include <memory>
#include <string>
#include <vector>

// Keeps options in command-line order, each owned by the list. Both filling constructors end in
// addOption, which builds a TCmdLineOption that splits its token. Lookups by name scan from the
// front and compare case-sensitively.
class TCmdLineOption {
public:
    TCmdLineOption() = default;
    explicit TCmdLineOption(char const* token);

    char const* name() const { return hasName_ ? name_.c_str() : nullptr; }
    // Null tells a missing "=" from an empty value: token "a=" gives "", "a" gives null.
    char const* value() const { return hasValue_ ? value_.c_str() : nullptr; }

private:
    std::string name_, value_;
    bool hasName_ = false, hasValue_ = false;
};

class TCmdLineOptions {
public:
    TCmdLineOptions() = default;
    explicit TCmdLineOptions(char* text);
    TCmdLineOptions(char** args, int n);
    ~TCmdLineOptions() { clear(); }
    TCmdLineOptions(TCmdLineOptions const&) = delete;
    TCmdLineOptions& operator=(TCmdLineOptions const&) = delete;

    void clear();
    int count() const { return static_cast<int>(options_.size()); }
    void addOption(char const* token);
    bool haveOption(char const* name) const;
    int getOptionIndex(char const* name) const;
    // Skips entries without a value, so for "x" then "x=1" it gives "1" though getOptionIndex
    // gives 0.
    char const* getOptionValue(char const* name) const;
    char const* getOptionValue(int index) const;
    TCmdLineOption* operator[](int index) const;

private:
    std::vector<std::unique_ptr<TCmdLineOption>> options_;
};

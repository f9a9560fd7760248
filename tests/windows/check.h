#pragma once

// A small test harness for the programs that run under Wine, where no GoogleTest is built: named
// cases, checks that report the file, line and both values, and an exit status for CTest.

#include "utf8_text.h"

#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace check {

// Texts in messages are UTF-8.
using ::utf8;

inline int failures = 0;

inline std::string show(const std::wstring& value)
{
    return '"' + utf8(value) + '"';
}
inline std::string show(const std::string& value)
{
    return '"' + value + '"';
}
inline std::string show(const wchar_t* value)
{
    return show(std::wstring(value));
}
inline std::string show(const RECT& r)
{
    return "{" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", "
        + std::to_string(r.bottom) + "}";
}
inline std::string show(const POINT& p)
{
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}
inline std::string show(const SIZE& s)
{
    return std::to_string(s.cx) + " by " + std::to_string(s.cy);
}
template <typename T>
std::string show(T* handle)
{
    char text[32];
    std::snprintf(text, sizeof text, "%p", static_cast<const void*>(handle));
    return text;
}
inline std::string show(bool b)
{
    return b ? "true" : "false";
}
template <typename T>
std::string show(const T& value)
{
    return std::to_string(value);
}

inline bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline bool operator==(const POINT& a, const POINT& b)
{
    return a.x == b.x && a.y == b.y;
}
inline bool operator==(const SIZE& a, const SIZE& b)
{
    return a.cx == b.cx && a.cy == b.cy;
}

inline void fail(const char* file, int line, const std::string& what)
{
    ++failures;
    std::printf("%s:%d: %s\n", file, line, what.c_str());
    std::fflush(stdout);
}

template <typename A, typename B>
bool equal(const A& actual, const B& expected, const char* actualText, const char* file, int line,
           const std::string& context = {})
{
    if (actual == expected) {
        return true;
    }
    fail(file, line,
         std::string(actualText) + " is " + show(actual) + ", expected " + show(expected)
             + (context.empty() ? "" : " (" + context + ")"));
    return false;
}

struct Case {
    const char* name;
    std::function<void()> run;
};

// Runs the named cases, or all; the exit status is the number of failed cases.
inline int runCases(const std::vector<Case>& cases, int argc, char** argv)
{
    int failedCases = 0;
    int ran = 0;
    for (const Case& c : cases) {
        bool wanted = argc < 2;
        for (int i = 1; i < argc; ++i) {
            wanted = wanted || std::string_view(argv[i]) == c.name;
        }
        if (!wanted) {
            continue;
        }
        ++ran;
        const int before = failures;
        c.run();
        const bool passed = failures == before;
        failedCases += passed ? 0 : 1;
        std::printf("%s %s\n", passed ? "PASS" : "FAIL", c.name);
        std::fflush(stdout);
    }
    if (ran == 0) {
        std::printf("no such case\n");
        return 1;
    }
    return failedCases;
}

} // namespace check

#define CHECK(condition)                                                                                     \
    ((condition) ? true : (check::fail(__FILE__, __LINE__, "failed: " #condition), false))
#define CHECK_EQ(actual, expected) check::equal((actual), (expected), #actual, __FILE__, __LINE__)
#define CHECK_EQ_AT(actual, expected, context)                                                               \
    check::equal((actual), (expected), #actual, __FILE__, __LINE__, (context))

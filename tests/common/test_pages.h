// Which cases a CTest test runs when its program holds the pages of several tests (vx_test_group in
// cmake/VxTesting.cmake): the cases defined in its own pages that its --gtest_filter lets through.
// Used by tests/common/test_main.cpp.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vxtest {

inline std::vector<std::string> SplitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// GoogleTest's pattern: '*' any run of characters, '?' any one.
inline bool PatternMatches(const char* pattern, const char* name) {
    if (*pattern == '\0') return *name == '\0';
    if (*pattern == '*')
        return PatternMatches(pattern + 1, name) || (*name != '\0' && PatternMatches(pattern, name + 1));
    if (*name == '\0') return false;
    return (*pattern == '?' || *pattern == *name) && PatternMatches(pattern + 1, name + 1);
}

// GoogleTest's filter: patterns separated by ':', then optionally '-' and the patterns left out.
inline bool FilterLetsThrough(const std::string& filter, const std::string& name) {
    const size_t dash = filter.find('-');
    const std::string in = dash == std::string::npos ? filter : filter.substr(0, dash);
    const std::string out = dash == std::string::npos ? std::string() : filter.substr(dash + 1);
    auto any = [&name](const std::string& patterns) {
        for (const std::string& pattern : SplitAt(patterns, ':'))
            if (PatternMatches(pattern.c_str(), name.c_str())) return true;
        return false;
    };
    return any(in.empty() ? "*" : in) && (out.empty() || !any(out));
}

// The filter that names each case of `unit` defined in one of `pages` (paths from the source
// tree's root, separated by ',') and let through by `filter`; "-*" when there is none.
inline std::string PagesFilter(const testing::UnitTest& unit, const std::string& pages, const std::string& filter) {
    std::vector<std::string> ends;
    for (const std::string& page : SplitAt(pages, ',')) ends.push_back("/" + page);
    std::string kept;
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo& info = *suite.GetTestInfo(t);
            std::string file = info.file() ? info.file() : "";
            for (char& c : file)
                if (c == '\\') c = '/';
            bool in_pages = false;
            for (const std::string& end : ends)
                in_pages = in_pages || (file.size() >= end.size() && file.compare(file.size() - end.size(), end.size(), end) == 0);
            const std::string name = std::string(suite.name()) + "." + info.name();
            if (in_pages && FilterLetsThrough(filter, name)) kept += (kept.empty() ? "" : ":") + name;
        }
    }
    return kept.empty() ? "-*" : kept;
}

}  // namespace vxtest

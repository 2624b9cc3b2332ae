// Checks made inside a death test's child process, where GoogleTest's own assertions do not
// reach the parent: every failed check is written to stderr, which the parent shows, and the
// child ends with exit code 1 when any check failed, 0 otherwise.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

namespace e2e {

class ChildChecks {
public:
    bool check(bool ok, const std::string& what) {
        if (!ok) {
            std::cerr << "failed: " << what << '\n';
            m_failed = true;
        }
        return ok;
    }
    template <class A, class B>
    bool equal(const A& actual, const B& expected, const std::string& what) {
        const bool same = actual == expected;
        if (!same)
            std::cerr << "failed: " << what << "\n  actual:   " << ::testing::PrintToString(actual)
                      << "\n  expected: " << ::testing::PrintToString(expected) << '\n';
        m_failed = m_failed || !same;
        return same;
    }
    [[noreturn]] void finish() const {
        std::cerr.flush();
        std::_Exit(m_failed ? 1 : 0);
    }

private:
    bool m_failed = false;
};

}  // namespace e2e

// Checks made inside a death test's child process, where GoogleTest's own assertions do not
// reach the parent: every failed check is written to stderr, which the parent shows, and the
// child ends with exit code 1 when any check failed, 0 otherwise. The reports are kept until
// the end, since stderr is a file that a file-size limit in the child may keep from growing.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

namespace e2e {

class ChildChecks {
public:
    bool check(bool ok, const std::string& what) {
        if (!ok) m_reports << "failed: " << what << '\n';
        m_failed = m_failed || !ok;
        return ok;
    }
    template <class A, class B>
    bool equal(const A& actual, const B& expected, const std::string& what) {
        const bool same = actual == expected;
        if (!same)
            m_reports << "failed: " << what << "\n  actual:   " << ::testing::PrintToString(actual)
                      << "\n  expected: " << ::testing::PrintToString(expected) << '\n';
        m_failed = m_failed || !same;
        return same;
    }
    [[noreturn]] void finish() const {
        std::cerr << m_reports.str();
        std::cerr.flush();
        std::_Exit(m_failed ? 1 : 0);
    }

private:
    std::ostringstream m_reports;
    bool m_failed = false;
};

}  // namespace e2e

#pragma once

#include <gtest/gtest.h>

#include <QLocale>
#include <clocale>
#include <string>

namespace testsupport {

// The process's locale set, for a test's length, to one whose decimal mark is a comma
// (de_DE.UTF-8, which scripts/setup generates): the C library's and Qt's default both. A test
// that reads numbers under it fails where a reading asks the locale.
class CommaLocale {
public:
    CommaLocale() : m_saved(std::setlocale(LC_ALL, nullptr))
    {
        m_set = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
        EXPECT_TRUE(m_set) << "the locale de_DE.UTF-8 is missing: scripts/setup generates it";
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    ~CommaLocale()
    {
        std::setlocale(LC_ALL, m_saved.c_str());
        QLocale::setDefault(m_savedQt);
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    // Whether the C library's decimal mark is now a comma.
    static bool DecimalMarkIsComma() { return std::localeconv()->decimal_point[0] == ','; }

private:
    std::string m_saved;
    QLocale m_savedQt;
    bool m_set = false;
};

}  // namespace testsupport

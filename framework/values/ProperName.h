#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <string_view>

namespace framework {

// The name delimiters that ProperName visits, in order; filled at start-up by
// basApplication::GetNameDelimeters.
extern QStringList gastrNameDelimiters;

namespace basApplication {

// Proper case by the delimiter table: "ab cd" gives "Ab Cd", "AB-CD EF" gives "Ab-Cd Ef";
// a single word beginning "MC" gives "Mc" and a capital ("MCDONALD" gives "McDonald").
QString ProperName(const QString& name);
// ProperName of a plain ASCII name, byte for byte: the bytes of what ProperName gives of the same
// text, written into made. None when the delimiter table holds a delimiter of more than one
// character, which ProperName splits the name by.
std::optional<std::string_view> ProperNameAscii(std::string_view name, std::string& made);
// Fills the delimiter table with the standard delimiters: " ", "&", "-", "/", "'", "#", "\", "(".
bool GetNameDelimeters();

}  // namespace basApplication

}  // namespace framework

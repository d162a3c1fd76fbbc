#pragma once

#include <QString>
#include <QStringList>

namespace framework {

// The name delimiters that ProperName visits, in order; filled at start-up by
// basApplication::GetNameDelimeters.
extern QStringList gastrNameDelimiters;

namespace basApplication {

// Proper case by the delimiter table: "ab cd" gives "Ab Cd", "AB-CD EF" gives "Ab-Cd Ef";
// a single word beginning "MC" gives "Mc" and a capital ("MCDONALD" gives "McDonald").
QString ProperName(const QString& name);
// Fills the delimiter table with the standard delimiters: " ", "&", "-", "/", "'", "#", "\", "(".
bool GetNameDelimeters();

}  // namespace basApplication

}  // namespace framework

#pragma once
// The fonts that forms and modules name by their Windows names, as faces installed here:
// "Arial", "Arial Narrow", "Courier New" and "MS Sans Serif" map to Liberation faces through
// one fixed table; any other name goes to fontconfig as it is.
#include <QFont>

#include <string>

QFont WindowsFont(const std::string& name, double points, bool bold = false);

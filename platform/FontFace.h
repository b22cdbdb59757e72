#pragma once
// Fonts by the names the modules and windows give them. The Windows names go to metric-
// compatible Liberation faces through one fixed table; any other name goes to fontconfig
// as it stands, which picks the nearest installed face.
#include <QFont>

#include <string>

class FontFace {
public:
    static QFont Make(const std::string& name, double pointSize, bool bold);
};

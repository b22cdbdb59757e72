/*
 * Asks for a new map's name and remarks, and refuses any name a map already has.
 */
#include "ui/frmNewMap.h"

frmNewMap::frmNewMap() : CPropertiesDlg(" Add Map", 7230, 2775, 2712)
{
}

DialogResult frmNewMap::Display()
{
    Fill("", "");
    return ShowModal();
}

bool frmNewMap::NameInUse(const std::string& name) const
{
    return FirstMapNamed(name) != nullptr;
}

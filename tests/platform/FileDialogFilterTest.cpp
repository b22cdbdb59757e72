/*
 * Checks FileDialogFilter, which parses the program's "description|masks|description|masks" string
 * into Qt name filters and maps the text a Qt dialog gives back to a one-based entry number, zero
 * when nothing matches.
 */
#include "platform/dialogs/FileDialogFilter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct FilterRow {
    std::string filter;
    std::vector<std::string> qtFilters;
};

std::vector<std::string> Strings(const QStringList& list)
{
    std::vector<std::string> strings;
    for (const QString& text : list) {
        strings.push_back(text.toStdString());
    }
    return strings;
}

} // namespace

TEST(FileDialogFilterTest, TurnsTheProgramsFiltersIntoQtFilters)
{
    // Runs of blanks in a description become one, masks split on ";" are trimmed and joined by
    // spaces, "*.*" becomes "*", empty masks and a description with no masks are dropped, and an
    // empty string gives no filters.
    const std::vector<FilterRow> rows = {
        {"Zentavo Game Files  (*.qxf)|*.qxf", {"Zentavo Game Files (*.qxf) (*.qxf)"}},
        {"Zentavo Map Files (*.qxf, *.wbf)|*.qxf;*.wbf|Legacy Zentavo Map Files|*.vxe;*.kmf",
         {"Zentavo Map Files (*.qxf, *.wbf) (*.qxf *.wbf)", "Legacy Zentavo Map Files (*.vxe *.kmf)"}},
        {"All|*.*", {"All (*)"}},
        {"Odd| *.a ;;*.b |Dangling", {"Odd (*.a *.b)"}},
        {"", {}},
    };
    for (const FilterRow& row : rows) {
        EXPECT_EQ(Strings(FileDialogFilter(row.filter).QtFilters()), row.qtFilters) << row.filter;
    }
}

TEST(FileDialogFilterTest, FindsTheEntryQtGivesBackWithItsBlanksSimplified)
{
    const FileDialogFilter filter("Zentavo Game Files  (*.qxf)|*.qxf|Other  Files|*.x");
    EXPECT_EQ(filter.IndexOf("Zentavo Game Files (*.qxf) (*.qxf)"), 1);
    EXPECT_EQ(filter.IndexOf("Other Files (*.x)"), 2);
    // Blanks are simplified on the given text as well as on the stored descriptions, so a doubled
    // blank still finds entry 2.
    EXPECT_EQ(filter.IndexOf("Other Files  (*.x)"), 2);
    EXPECT_EQ(filter.IndexOf("Unknown (*.y)"), 0);
    // A dialog that hides the masks gives the description back alone.
    EXPECT_EQ(filter.IndexOf("Zentavo Game Files (*.qxf)"), 1);
    EXPECT_EQ(filter.IndexOf("Other Files"), 2);
    EXPECT_EQ(filter.IndexOf("Unknown"), 0);
}

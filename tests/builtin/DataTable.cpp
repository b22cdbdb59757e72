/*
 * Turns tab-separated test data into rows keyed by column name. ReadLines keeps only lines that
 * are neither empty nor start with '#'. Load takes the first kept line as the header and splits
 * each later one with Split. Find returns the first row whose column holds a value.
 */
#include "DataTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

namespace {

std::vector<std::string> ReadLines(const std::string& name)
{
    std::ifstream file(std::string(KORVEL_TEST_DATA) + "/" + name);
    if (!file) {
        throw std::runtime_error("missing test data: " + name);
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.front() != '#') {
            lines.push_back(line);
        }
    }
    return lines;
}

} // namespace

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    // Each separator ends a part, so n separators give n+1 parts: "a\t\tb" gives "a", "", "b", and
    // an empty text gives one empty part.
    for (auto end = text.find(separator); end != std::string::npos; end = text.find(separator, start)) {
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

DataTable DataTable::Load(const std::string& name)
{
    const std::vector<std::string> lines = ReadLines(name);
    DataTable table;
    if (lines.empty()) {
        return table;
    }
    const std::vector<std::string> columns = Split(lines.front(), '\t');
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> cells = Split(lines[i], '\t');
        // A wrong cell count is a non-fatal failure, and the row is still kept, filled only for
        // the columns that have a cell.
        EXPECT_EQ(cells.size(), columns.size()) << name << ": " << lines[i];
        Row row;
        for (std::size_t c = 0; c < columns.size() && c < cells.size(); ++c) {
            row[columns[c]] = cells[c];
        }
        table.rows_.push_back(std::move(row));
    }
    return table;
}

std::vector<std::string> DataTable::LoadList(const std::string& name)
{
    return ReadLines(name);
}

const DataTable::Row& DataTable::Find(const std::string& column, const std::string& value) const
{
    for (const Row& row : rows_) {
        if (const auto cell = row.find(column); cell != row.end() && cell->second == value) {
            return row;
        }
    }
    // Throwing ends the calling test with an error instead of handing back a row that isn't there.
    throw std::runtime_error("no row with " + column + " = " + value);
}

#pragma once
// A tab-separated table of tests/data: lines starting with "#" are notes, the first other
// line names the columns, every further line is a row. Empty cells are kept.
#include <map>
#include <string>
#include <vector>

class DataTable {
public:
    using Row = std::map<std::string, std::string>;

    // Reads tests/data/<name>; a missing file fails the test that asks for it.
    static DataTable Load(const std::string& name);
    // The lines of a plain list of tests/data/<name>, one item a line.
    static std::vector<std::string> LoadList(const std::string& name);

    const std::vector<Row>& Rows() const { return rows_; }
    // The first row whose column holds the value; fails the test when there is none.
    const Row& Find(const std::string& column, const std::string& value) const;

private:
    std::vector<Row> rows_;
};

// Splits a text at every separator, keeping empty parts.
std::vector<std::string> Split(const std::string& text, char separator);

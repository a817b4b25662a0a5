#pragma once
// The table cell a control sits in, however deep in the cell's views: the row a button
// acts on is asked of the table with this cell at the time of the tap.

#include <memory>

#include "views/TableViewCell.h"

std::shared_ptr<platform::TableViewCell> enclosingCell(const platform::View& view);

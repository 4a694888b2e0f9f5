// The generators of the reading data, in the order the table's rows need them.
// The list is generated from the data files at build time.
#pragma once

#include <span>

class Rubydata;

// Appends the rows of one block of code points to the object's table.
using ReadingGenerator = void (*)(Rubydata& object);

std::span<const ReadingGenerator> AllReadingGenerators() noexcept;

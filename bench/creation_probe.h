// The module's own creation code, reached past its one export (GetPlugIn):
// its symbol table gives the generators and the function that builds a table
// from a list of them. For the measurements that need the generators one by
// one, on the module the host loads. The module must not be stripped.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "service/reading_generators.h"

class IKxUnknown;

class CreationProbe {
public:
    struct Range {
        const char* begin;
        std::size_t size;
    };

    // Loads the module (or takes another reference to it when it is loaded).
    // Throws std::runtime_error when it cannot be loaded or lacks a symbol.
    explicit CreationProbe(const char* modulePath);
    CreationProbe(const CreationProbe&) = delete;
    CreationProbe& operator=(const CreationProbe&) = delete;
    // Every object created must be gone by then.
    ~CreationProbe();

    // The module's generators in row order.
    std::span<const ReadingGenerator> Generators() const { return generators_; }
    // A reading service built by the given generators in order (none: an
    // empty table with room for every entry).
    Rubydata* Create(std::span<const ReadingGenerator> generators) const;
    void Destroy(Rubydata* object) const;

    // The code of the generator at index, and the module's read-only data
    // (where the literals are).
    Range GeneratorCode(std::size_t index) const { return generatorCode_[index]; }
    Range Literals() const { return literals_; }

private:
    void* library_;
    std::span<const ReadingGenerator> generators_;
    Rubydata* (*create_)(IKxUnknown* owner, std::span<const ReadingGenerator> generators);
    void (*destroy_)(IKxUnknown* object);
    std::vector<Range> generatorCode_;
    Range literals_;
};

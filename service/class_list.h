// The service classes of the plug-in, linked newest first while the library loads.
#pragma once

#include <cstdint>

#include "host/class_registry.h"

struct ClassNode {
    std::uint32_t classID;
    ClassCreateProc createProc;   // takes the owning object
    ClassDestroyProc destroyProc; // ignores null
    ClassSizeProc sizeProc;       // the object's size in bytes
    ClassAuxProc auxProc;         // may be null
    std::uint64_t value1;
    std::uint64_t value2;
    ClassNode* nextNode;
};

inline constexpr std::uint32_t kRubydataClassID = 0x1E5D00;
inline constexpr std::uint32_t kStartShutClassID = 0x1E5D01;

// Head of the ClassNodeList; null until the first node is linked.
extern constinit ClassNode* ClassNodeList;

// Fills node and links it at the head of the list.
void AddClassNode(ClassNode& node, std::uint32_t classID, ClassCreateProc createProc, ClassDestroyProc destroyProc,
                  ClassSizeProc sizeProc, ClassAuxProc auxProc, std::uint64_t value1, std::uint64_t value2) noexcept;

/*
 * Fills each service class node and links it at the head of ClassNodeList, so the list runs newest
 * first.
 */
#include "service/class_list.h"

constinit ClassNode* ClassNodeList = nullptr;

void AddClassNode(ClassNode& node, std::uint32_t classID, ClassCreateProc createProc, ClassDestroyProc destroyProc,
                  ClassSizeProc sizeProc, ClassAuxProc auxProc, std::uint64_t value1, std::uint64_t value2) noexcept {
    node = ClassNode{classID, createProc, destroyProc, sizeProc, auxProc, value1, value2, ClassNodeList};
    ClassNodeList = &node;
}

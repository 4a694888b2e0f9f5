// Controls of the stand-in framework for tests: allocation accounting,
// failure injection and records of what was done. Not part of what a plug-in
// may call.
#pragma once

#include <cstdint>

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "host/class_registry.h"
#include "host/host_api.h"
#include "host/host_objects.h"

namespace host_test {

HOST_API std::uint64_t LiveBlocks() noexcept;
HOST_API std::uint64_t LiveBytes() noexcept;
// Allocations and string constructions/copies made on the calling thread
// since it started.
HOST_API std::uint64_t AllocationCount() noexcept;
HOST_API std::uint64_t StringCount() noexcept;

// The nth allocation on the calling thread from now (1 = the next) throws
// std::bad_alloc; 0 disarms.
HOST_API void FailAllocation(std::uint64_t nth) noexcept;
// The nth string construction from text or copy on the calling thread from
// now throws std::bad_alloc; 0 disarms.
HOST_API void FailString(std::uint64_t nth) noexcept;
// Disarms every trap above and below (those above: of the calling thread).
HOST_API void DisarmFailures() noexcept;

// The length arguments of string constructions from text on the calling
// thread, each value once. The stand-in reads to the terminator for several
// of them, the host's own string need not.
struct StringLengths {
    std::set<std::int32_t> utf32;   // constructions from char32_t text
    std::set<std::int32_t> narrow;  // constructions from 8-bit text
};
// Starts recording them afresh; failure traps do not change it.
HOST_API void RecordStringLengths();
// Stops recording and answers what was recorded.
HOST_API StringLengths TakeStringLengths();

// Copies and destructions of strings on the calling thread, in the order
// they happen, each with the text copied or destroyed. Only destructions of
// texts too long to be kept inline are seen: the destruction of a short
// string does nothing the host could see, and watching it would cost every
// append of the table.
struct StringEvent {
    enum Kind { kCopy, kDestruction } kind;
    std::u32string text;
    bool operator==(const StringEvent&) const = default;
};
// Starts recording them afresh; a copy is recorded before a trap counts it.
HOST_API void RecordStringEvents();
// Stops recording and answers what was recorded.
HOST_API std::vector<StringEvent> TakeStringEvents();

// The nth FzFile construction (default or copy) from now throws std::bad_alloc; 0 disarms.
HOST_API void FailFileConstruction(std::uint64_t nth) noexcept;
// Live FzFile objects, and calls of ZFile's operator new and delete.
HOST_API std::int64_t LiveFiles() noexcept;
HOST_API std::uint64_t FileBlocksTaken() noexcept;
HOST_API std::uint64_t FileBlocksGivenBack() noexcept;

// Makes session the current one (null: none).
HOST_API void SetExecutionContextSession(IKxUnknown* session) noexcept;

// A session whose query throws std::runtime_error.
class HOST_API ThrowingSession : public HostSession {
public:
    ThrowingSession() : HostSession(nullptr) {}
    IKxUnknown* QueryInterface(std::uint32_t interfaceID) override;
};

// An owning object that counts references and answers chosen interfaces.
class HOST_API RecordingOwner : public IKxUnknown {
public:
    IKxUnknown* QueryInterface(std::uint32_t interfaceID) override;
    void AddRef() override { ++addRefs; }
    void Release() override { ++releases; }

    // What a query for any interface answers; every query is recorded.
    IKxUnknown* answer = nullptr;
    std::vector<std::uint32_t> queries;
    int addRefs = 0;
    int releases = 0;
};

// The host's class registry, counting references and calls, that throws
// std::runtime_error on a chosen register-class call.
class HOST_API RecordingRegistry : public ClassRegistry {
public:
    void AddRef() override { ++addRefs; }
    void Release() override { ++releases; }
    void RegisterClass(std::uint32_t identifier, std::uint32_t classID, ClassCreateProc createProc,
                       ClassDestroyProc destroyProc, ClassSizeProc sizeProc, ClassAuxProc auxProc,
                       std::uint64_t value1, std::uint64_t value2) override;

    int addRefs = 0;
    int releases = 0;
    int throwOnCall = 0;  // the register-class call (1 = the first) that throws
    int calls = 0;
};

// Disarms on scope exit, so a failing assertion never leaves a trap set.
class FailureScope {
public:
    FailureScope() = default;
    FailureScope(const FailureScope&) = delete;
    FailureScope& operator=(const FailureScope&) = delete;
    ~FailureScope() { DisarmFailures(); }
};

}  // namespace host_test

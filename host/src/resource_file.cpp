#include "host/resource_file.h"

#include <new>
#include <utility>

#include "host/test_controls.h"
#include "test_controls_state.h"

namespace tarvo::qzk {

void* ZFile::operator new(std::size_t size) {
    ++host_test::detail::fileBlocksTaken;
    return ::operator new(size);
}

void ZFile::operator delete(void* block) noexcept {
    ++host_test::detail::fileBlocksGivenBack;
    ::operator delete(block);
}

}  // namespace tarvo::qzk

namespace {

void CountFileOrFail() {
    if (host_test::detail::fileTrap.Trips()) throw std::bad_alloc();
    ++host_test::detail::liveFiles;
}

}  // namespace

FzFile::FzFile() { CountFileOrFail(); }

FzFile::FzFile(std::string path) : path_(std::move(path)) { CountFileOrFail(); }

FzFile::FzFile(const FzFile& other) : path_(other.path_) { CountFileOrFail(); }

FzFile::~FzFile() { --host_test::detail::liveFiles; }

namespace {

// One for every access object, made at load: an access object makes no file
// of its own, so that a file construction while one is used is its user's.
const FzFile gNoResourceFile;

}  // namespace

MBaseResourceAccess::MBaseResourceAccess(ResourceFileInfo* info) : info_(info) {}

MBaseResourceAccess::~MBaseResourceAccess() = default;

const FzFile& MBaseResourceAccess::GetResourceFile() {
    if (info_->hasReference != 0 && info_->hostReference != nullptr) return *info_->hostReference;
    if (info_->resourceFile != nullptr) return *info_->resourceFile;
    return gNoResourceFile;
}

namespace host_test {

void FailFileConstruction(std::uint64_t nth) noexcept { detail::fileTrap.countdown = nth; }
std::int64_t LiveFiles() noexcept { return detail::liveFiles; }
std::uint64_t FileBlocksTaken() noexcept { return detail::fileBlocksTaken; }
std::uint64_t FileBlocksGivenBack() noexcept { return detail::fileBlocksGivenBack; }

}  // namespace host_test

/*
 * Gives the host create, destroy and size functions for VrnstartShut, linked through one node into
 * the class list.
 */
#include "frame/startup_service.h"

#include "service/class_list.h"

namespace {

ClassNode gStartShutClassNode;

}  // namespace

IKxUnknown* CreateStartShut(IKxUnknown* owner) { return new VrnstartShut(owner); }

void DestroyStartShut(IKxUnknown* object) noexcept {
    // Deletes through the concrete type: IKxUnknown's destructor is protected and not virtual.
    if (object != nullptr) delete static_cast<VrnstartShut*>(object);
}

std::uint64_t StartShutSize() { return sizeof(VrnstartShut); }

void LinkStartShutClassNode() noexcept {
    AddClassNode(gStartShutClassNode, kStartShutClassID, CreateStartShut, DestroyStartShut, StartShutSize, nullptr, 0, 0);
}

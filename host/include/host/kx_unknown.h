// Root of the host's object model and its implementation template, which
// forwards reference counting and queries to the owning object.
#pragma once

#include <cstdint>

// Interface under which a service object answers its owner.
inline constexpr std::uint32_t kOwnerInterfaceID = 306;

class IKxUnknown {
public:
    // The interface of that ID with one reference added, or null.
    virtual IKxUnknown* QueryInterface(std::uint32_t interfaceID) = 0;
    virtual void AddRef() = 0;
    virtual void Release() = 0;

protected:
    ~IKxUnknown() = default;
};

// A service object lives inside an owning object: it keeps no count of its
// own and lets its owner answer for it.
template <class Interface>
class CKxUnknown : public Interface {
public:
    explicit CKxUnknown(IKxUnknown* owner) noexcept : ownerObject(owner) {}

    IKxUnknown* QueryInterface(std::uint32_t interfaceID) override {
        if (ownerObject == nullptr) return nullptr;
        if (interfaceID == kOwnerInterfaceID) {
            ownerObject->AddRef();
            return ownerObject;
        }
        return ownerObject->QueryInterface(interfaceID);
    }

    void AddRef() override {
        if (ownerObject != nullptr) ownerObject->AddRef();
    }

    void Release() override {
        if (ownerObject != nullptr) ownerObject->Release();
    }

    IKxUnknown* ownerObject;

protected:
    ~CKxUnknown() = default;
};

// The built plug-in module, loaded the way the host loads it.
#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/class_registry.h"
#include "host/phonlet_data.h"
#include "host/plugin_interfaces.h"
#include "host/test_controls.h"

namespace {

// Names of the symbols the module defines in its dynamic symbol table.
std::vector<std::string> DefinedDynamicSymbols(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (image.size() < sizeof(Elf64_Ehdr)) return {"<not an ELF file>"};
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(image.data());
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(image.data() + header->e_shoff);
    std::vector<std::string> names;
    for (int i = 0; i < header->e_shnum; ++i) {
        if (sections[i].sh_type != SHT_DYNSYM) continue;
        const char* strings = image.data() + sections[sections[i].sh_link].sh_offset;
        const auto* symbols = reinterpret_cast<const Elf64_Sym*>(image.data() + sections[i].sh_offset);
        for (std::size_t k = 0; k < sections[i].sh_size / sizeof(Elf64_Sym); ++k) {
            unsigned binding = ELF64_ST_BIND(symbols[k].st_info);
            if (symbols[k].st_shndx != SHN_UNDEF && (binding == STB_GLOBAL || binding == STB_WEAK)) {
                names.emplace_back(strings + symbols[k].st_name);
            }
        }
    }
    return names;
}

TEST(Module, ExportsGetPlugInAndNothingElse) {
    EXPECT_EQ(DefinedDynamicSymbols(PLUGIN_MODULE_PATH), std::vector<std::string>{"GetPlugIn"});
}

class LoadedModule {
public:
    LoadedModule() : handle_(dlopen(PLUGIN_MODULE_PATH, RTLD_NOW | RTLD_LOCAL)) {}
    ~LoadedModule() { Unload(); }
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    IPlugIn* PlugIn() const {
        auto entry = reinterpret_cast<GetPlugInProc>(dlsym(handle_, "GetPlugIn"));
        return entry != nullptr ? entry() : nullptr;
    }
    void Unload() {
        if (handle_ != nullptr) dlclose(handle_);
        handle_ = nullptr;
    }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    void* handle_;
};

TEST(Module, OneRequestFromLoadToUnload) {
    std::uint64_t blocks = host_test::LiveBlocks();
    host_test::RecordingRegistry registry;
    host_test::RecordingSession session(&registry);
    host_test::SetExecutionContextSession(&session);
    {
        LoadedModule module;
        ASSERT_TRUE(module) << dlerror();
        IPlugIn* plugIn = module.PlugIn();
        ASSERT_NE(plugIn, nullptr);
        plugIn->SetAssignedID(9);
        plugIn->RegisterClassesWithHost(9);
        ASSERT_EQ(registry.registrations.size(), 2u);
        EXPECT_EQ(registry.registrations[0].classID, 0x1E5D00u);
        EXPECT_EQ(registry.registrations[1].classID, 0x1E5D01u);

        const auto* reading = registry.Find(0x1E5D00);
        host_test::RecordingOwner owner;
        IKxUnknown* object = reading->createProc(&owner);
        auto* data = static_cast<IPhonletData*>(object);
        std::uint32_t c = 0x4E01;
        EXPECT_EQ(data->GetPinyin(c).ToUtf8(), "dīng");
        c = 0x9FA5;
        EXPECT_EQ(data->GetStrokeCount(c).ToUtf8(), "26");
        reading->destroyProc(object);
        EXPECT_EQ(host_test::LiveBlocks(), blocks);
    }
    host_test::SetExecutionContextSession(nullptr);
}

TEST(Module, UnloadingDeletesTheResourceFileOnlyWhenOneWasMade) {
    std::int64_t files = host_test::LiveFiles();
    {
        LoadedModule module;
        ASSERT_TRUE(module) << dlerror();
        module.Unload();
        EXPECT_EQ(host_test::LiveFiles(), files);
    }
    LoadedModule module;
    ASSERT_TRUE(module) << dlerror();
    module.PlugIn()->PrepareResourceFile(nullptr);
    module.PlugIn()->PrepareResourceFile(nullptr);
    EXPECT_EQ(host_test::LiveFiles(), files + 1);
    module.Unload();
    EXPECT_EQ(host_test::LiveFiles(), files);
}

}  // namespace

// The built plug-in module, loaded the way the host loads it.
#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>
#include <link.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "host/class_registry.h"
#include "host/host_objects.h"
#include "host/phonlet_data.h"
#include "host/plugin_interfaces.h"
#include "host/test_controls.h"
#include "host/wide_string_text.h"
#include "host_string_printers.h"
#include "resource_record.h"

namespace {

// The dynamic section of the built module file, read as the loader reads it.
class ModuleImage {
public:
    explicit ModuleImage(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        image_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Names of the symbols the module defines (or, with defined false, takes
    // from other libraries) in its dynamic symbol table.
    std::vector<std::string> Symbols(bool defined) const {
        std::vector<std::string> names;
        VisitSymbols(SHT_DYNSYM, [&](const Elf64_Sym& symbol, const char* name) {
            unsigned binding = ELF64_ST_BIND(symbol.st_info);
            if ((symbol.st_shndx != SHN_UNDEF) == defined && (binding == STB_GLOBAL || binding == STB_WEAK)) {
                names.emplace_back(name);
            }
        });
        return names;
    }

    // The offset from the load address of an object the module keeps to
    // itself, from its full symbol table (the module must not be stripped); 0 when absent.
    std::uint64_t InternalObject(const std::string& wanted) const {
        std::uint64_t offset = 0;
        VisitSymbols(SHT_SYMTAB, [&](const Elf64_Sym& symbol, const char* name) {
            if (ELF64_ST_TYPE(symbol.st_info) == STT_OBJECT && wanted == name) offset = symbol.st_value;
        });
        return offset;
    }

    // The libraries the module asks the loader for.
    std::vector<std::string> NeededLibraries() const {
        std::vector<std::string> names;
        for (const Elf64_Shdr* table : Sections(SHT_DYNAMIC)) {
            const char* strings = At(Section(table->sh_link).sh_offset);
            const auto* entries = reinterpret_cast<const Elf64_Dyn*>(At(table->sh_offset));
            for (std::size_t k = 0; k < table->sh_size / sizeof(Elf64_Dyn); ++k) {
                if (entries[k].d_tag == DT_NEEDED) names.emplace_back(strings + entries[k].d_un.d_val);
            }
        }
        return names;
    }

private:
    template <class Visit>
    void VisitSymbols(std::uint32_t type, Visit visit) const {
        for (const Elf64_Shdr* table : Sections(type)) {
            const char* strings = At(Section(table->sh_link).sh_offset);
            const auto* symbols = reinterpret_cast<const Elf64_Sym*>(At(table->sh_offset));
            for (std::size_t k = 0; k < table->sh_size / sizeof(Elf64_Sym); ++k) visit(symbols[k], strings + symbols[k].st_name);
        }
    }

    const char* At(std::size_t offset) const { return image_.data() + offset; }
    const Elf64_Ehdr& Header() const { return *reinterpret_cast<const Elf64_Ehdr*>(image_.data()); }
    const Elf64_Shdr& Section(std::size_t i) const {
        return reinterpret_cast<const Elf64_Shdr*>(At(Header().e_shoff))[i];
    }
    std::vector<const Elf64_Shdr*> Sections(std::uint32_t type) const {
        std::vector<const Elf64_Shdr*> found;
        if (image_.size() < sizeof(Elf64_Ehdr)) return found;
        for (std::size_t i = 0; i < Header().e_shnum; ++i) {
            if (Section(i).sh_type == type) found.push_back(&Section(i));
        }
        return found;
    }

    std::vector<char> image_;
};

TEST(Module, ExportsGetPlugInAndNothingElse) {
    EXPECT_EQ(ModuleImage(PLUGIN_MODULE_PATH).Symbols(true), std::vector<std::string>{"GetPlugIn"});
}

// Of the host's string the module calls the four operations the host offers
// it, and nothing else: no accessor, and no function that takes a string.
TEST(Module, UsesOnlyTheFourOperationsOfTheHostString) {
    std::set<std::string> used;
    for (const std::string& name : ModuleImage(PLUGIN_MODULE_PATH).Symbols(false)) {
        if (name.find("10WideString") != std::string::npos) used.insert(name);
    }
    EXPECT_EQ(used, (std::set<std::string>{
                        "_ZN10WideStringC1EPKDii",  // from UTF-32 and a length
                        "_ZN10WideStringC1EPKci",   // from 8-bit text and a length
                        "_ZN10WideStringC1ERKS_",   // copy
                        "_ZN10WideStringD1Ev",      // destruction
                    }));
}

TEST(Module, LinksOnlyAgainstTheFrameworkAndTheRunTime) {
    std::vector<std::string> needed = ModuleImage(PLUGIN_MODULE_PATH).NeededLibraries();
    EXPECT_NE(std::find(needed.begin(), needed.end(), "libVellistoModel.so"), needed.end());
    auto allowed = [](const std::string& library) {
        static const std::set<std::string> runTime{"libVellistoModel.so", "libstdc++.so.6", "libgcc_s.so.1",
                                                   "libc.so.6", "libm.so.6"};
        // A sanitizer build adds the sanitizers' run-time.
        return runTime.contains(library) || library.starts_with("libasan.so.") || library.starts_with("libubsan.so.");
    };
    for (const std::string& library : needed) EXPECT_TRUE(allowed(library)) << library;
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
    // An object the module does not export, by its name; null when absent.
    template <class Object>
    Object* Internal(const char* name) const {
        std::uint64_t offset = ModuleImage(PLUGIN_MODULE_PATH).InternalObject(name);
        link_map* module = nullptr;
        if (offset == 0 || dlinfo(handle_, RTLD_DI_LINKMAP, &module) != 0) return nullptr;
        return reinterpret_cast<Object*>(module->l_addr + offset);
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
    HostSession session(&registry);
    host_test::SetExecutionContextSession(&session);
    {
        LoadedModule module;
        ASSERT_TRUE(module) << dlerror();
        IPlugIn* plugIn = module.PlugIn();
        ASSERT_NE(plugIn, nullptr);
        plugIn->SetAssignedID(9);
        plugIn->RegisterClassesWithHost(9);
        ASSERT_EQ(registry.Registrations().size(), 2u);
        EXPECT_EQ(registry.Registrations()[0].classID, 0x1E5D00u);
        EXPECT_EQ(registry.Registrations()[1].classID, 0x1E5D01u);

        const auto* reading = registry.Find(0x1E5D00);
        host_test::RecordingOwner owner;
        IKxUnknown* object = reading->createProc(&owner);
        auto* data = static_cast<IPhonletData*>(object);
        std::uint32_t c = 0x4E01;
        EXPECT_EQ(data->GetPinyin(c), WideString(U"dīng", kUpToTerminator));
        c = 0x9FA5;
        EXPECT_EQ(data->GetStrokeCount(c), WideString("26", -1));
        reading->destroyProc(object);
        EXPECT_EQ(host_test::LiveBlocks(), blocks);
    }
    host_test::SetExecutionContextSession(nullptr);
}

// The record the host reads, as the module holds it from load on, and after
// a PrepareResourceFile without a reference, which records the file alone.
TEST(Module, ResourceFileRecordAsLoaded) {
    using ResourceFileInfo = MBaseResourceAccess::ResourceFileInfo;
    LoadedModule module;
    ASSERT_TRUE(module) << dlerror();
    auto* record = module.Internal<ResourceFileInfo>("gResourceFileInfo");
    ASSERT_NE(record, nullptr) << "no gResourceFileInfo in the module's symbol table";
    EXPECT_EQ(RecordFields(*record), RecordFields({1, 0, -1, 0, {}, nullptr, nullptr}));
    module.PlugIn()->PrepareResourceFile(nullptr);
    ASSERT_NE(record->resourceFile, nullptr);
    EXPECT_EQ(RecordFields(*record), RecordFields({1, 0, -1, 0, {}, record->resourceFile, nullptr}));
}

// The file goes back through its deleting destructor, to ZFile's allocator.
TEST(Module, UnloadingDeletesTheResourceFileOnlyWhenOneWasMade) {
    std::int64_t files = host_test::LiveFiles();
    std::uint64_t givenBack = host_test::FileBlocksGivenBack();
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
    EXPECT_EQ(host_test::FileBlocksGivenBack(), givenBack + 1);
    module.Unload();
    EXPECT_EQ(host_test::LiveFiles(), files);
    EXPECT_EQ(host_test::FileBlocksGivenBack(), givenBack + 2);
}

}  // namespace

/*
 * Finds the module's creation code, which the module does not export by name. It loads the module
 * with dlopen, maps the same file from disk, and walks its ELF section headers. It keeps the
 * loaded range of .rodata and, from the full symbol table, every defined function by file address,
 * with its size and demangled name. Adding the load base turns file addresses into callable
 * pointers. Each generator's pointer is then matched back to its symbol to get the size of its
 * code. A constructor that throws closes the library again.
 */
#include "bench/creation_probe.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "service/rubydata.h"

namespace {

// Maps a whole file read-only. The descriptor is closed at once, because the mapping stays valid
// without it.
class MappedFile {
public:
    explicit MappedFile(const char* path) {
        int fd = open(path, O_RDONLY);
        struct stat status {};
        if (fd < 0 || fstat(fd, &status) != 0) {
            if (fd >= 0) close(fd);
            throw std::runtime_error(std::string("cannot read ") + path);
        }
        size_ = static_cast<std::size_t>(status.st_size);
        data_ = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
        close(fd);
        if (data_ == MAP_FAILED) throw std::runtime_error(std::string("cannot map ") + path);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile() { munmap(data_, size_); }
    const char* Bytes() const { return static_cast<const char*>(data_); }

private:
    void* data_;
    std::size_t size_;
};

struct Function {
    std::uint64_t size;
    std::string name;  // demangled, with its parameters
};

// __cxa_demangle answers a malloc'd buffer, released through std::free. On a nonzero status, as
// for an unmangled C name, the name is returned as it stands.
std::string Demangled(const char* name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 ? plain.get() : name;
}

}  // namespace

CreationProbe::CreationProbe(const char* modulePath)
    : library_(dlopen(modulePath, RTLD_NOW | RTLD_LOCAL)), create_(nullptr), destroy_(nullptr), literals_{} {
    if (library_ == nullptr) throw std::runtime_error(std::string("cannot load the module: ") + dlerror());
    try {
        link_map* module = nullptr;
        if (dlinfo(library_, RTLD_DI_LINKMAP, &module) != 0) throw std::runtime_error("dlinfo failed");
        // l_addr is the offset between load addresses and the file's addresses, so base + sh_addr
        // or base + st_value is where a section or function lies in this process.
        const char* base = reinterpret_cast<const char*>(module->l_addr);
        MappedFile file(module->l_name);
        // The headers are read in the 64-bit ELF layout.
        const auto* header = reinterpret_cast<const Elf64_Ehdr*>(file.Bytes());
        const auto* sections = reinterpret_cast<const Elf64_Shdr*>(file.Bytes() + header->e_shoff);
        const char* sectionNames = file.Bytes() + sections[header->e_shstrndx].sh_offset;
        std::map<std::uint64_t, Function> functions;  // by address in the file
        for (int i = 0; i < header->e_shnum; ++i) {
            const Elf64_Shdr& section = sections[i];
            if (std::strcmp(sectionNames + section.sh_name, ".rodata") == 0) {
                literals_ = {base + section.sh_addr, section.sh_size};
            } else if (section.sh_type == SHT_SYMTAB) {
                const auto* symbols = reinterpret_cast<const Elf64_Sym*>(file.Bytes() + section.sh_offset);
                const char* names = file.Bytes() + sections[section.sh_link].sh_offset;
                for (std::size_t s = 0; s < section.sh_size / sizeof(Elf64_Sym); ++s) {
                    const Elf64_Sym& symbol = symbols[s];
                    // Undefined symbols have value 0 and are skipped. Keyed by address, a second
                    // name at the same address replaces the first.
                    if (ELF64_ST_TYPE(symbol.st_info) != STT_FUNC || symbol.st_value == 0) continue;
                    functions[symbol.st_value] = {symbol.st_size, Demangled(names + symbol.st_name)};
                }
            }
        }
        std::span<const ReadingGenerator> (*allGenerators)() = nullptr;
        for (const auto& [address, function] : functions) {
            void* code = const_cast<char*>(base + address);
            if (function.name == "AllReadingGenerators()") {
                allGenerators = reinterpret_cast<decltype(allGenerators)>(code);
            } else if (function.name.starts_with("CreateRubydataWith(")) {
                create_ = reinterpret_cast<decltype(create_)>(code);
            } else if (function.name == "DestroyRubydata(IKxUnknown*)") {
                destroy_ = reinterpret_cast<decltype(destroy_)>(code);
            }
        }
        // literals_.begin stays null when the file has no .rodata section.
        if (allGenerators == nullptr || create_ == nullptr || destroy_ == nullptr || literals_.begin == nullptr) {
            throw std::runtime_error(std::string(module->l_name) + ": no symbol table (stripped?) or no creation code");
        }
        // The span points into the module's memory and stays valid only while the module is
        // loaded.
        generators_ = allGenerators();
        for (ReadingGenerator generator : generators_) {
            const char* code = reinterpret_cast<const char*>(generator);
            // The generator's address minus the base is its symbol value: a generator at base +
            // 0x4a10 is looked up under 0x4a10.
            auto found = functions.find(static_cast<std::uint64_t>(code - base));
            if (found == functions.end()) throw std::runtime_error("a generator missing from the symbol table");
            generatorCode_.push_back({code, found->second.size});
        }
    } catch (...) {
        dlclose(library_);
        throw;
    }
}

// Objects the module created must be destroyed before this point, since their code may go with the
// library.
CreationProbe::~CreationProbe() { dlclose(library_); }

Rubydata* CreationProbe::Create(std::span<const ReadingGenerator> generators) const {
    // Called with a null owner.
    return create_(nullptr, generators);
}

void CreationProbe::Destroy(Rubydata* object) const { destroy_(object); }

#include "engine/render/gl/ProgramBinaryFile.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>

namespace engine {

namespace {

constexpr char MAGIC[4] = {'V', 'N', 'P', 'B'};
constexpr std::uint32_t VERSION = 1;
constexpr std::uint64_t FNV_PRIME = 0x100000001b3ull;

struct Header {
    char magic[4];
    std::uint32_t version;
    std::uint64_t key;
    std::uint32_t format;
    std::uint32_t size;
    std::uint64_t checksum;
};

std::uint64_t Checksum(const std::vector<std::uint8_t>& bytes) {
    return ProgramBinaryFile::Hash({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

}  // namespace

std::uint64_t ProgramBinaryFile::Hash(std::string_view bytes, std::uint64_t hash) {
    for (const char c : bytes) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= FNV_PRIME;
    }
    return hash;
}

Result<ProgramBinary> ProgramBinaryFile::Read(const std::filesystem::path& file, std::uint64_t key) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail("cannot read the stored program " + file.string());
    const std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string name = "stored program " + file.string();
    Header header{};
    if (data.size() < sizeof header) return Fail(name + " is cut short (" + std::to_string(data.size()) + " bytes)");
    std::memcpy(&header, data.data(), sizeof header);
    if (std::memcmp(header.magic, MAGIC, sizeof MAGIC) != 0) return Fail(name + " is not a program binary file");
    if (header.version != VERSION) return Fail(name + " has layout version " + std::to_string(header.version));
    if (header.key != key) return Fail(name + " was stored for other shaders");
    if (data.size() - sizeof header != header.size)
        return Fail(name + " holds " + std::to_string(data.size() - sizeof header) + " bytes of a " +
                    std::to_string(header.size) + "-byte binary");
    ProgramBinary binary{header.format, std::vector<std::uint8_t>(data.begin() + sizeof header, data.end())};
    if (Checksum(binary.bytes) != header.checksum) return Fail(name + " fails its checksum");
    return binary;
}

Result<void> ProgramBinaryFile::Write(const std::filesystem::path& file, std::uint64_t key, const ProgramBinary& binary) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return Fail("cannot make the folder " + file.parent_path().string() + ": " + ec.message());
    Header header{};
    std::memcpy(header.magic, MAGIC, sizeof MAGIC);
    header.version = VERSION;
    header.key = key;
    header.format = binary.format;
    header.size = static_cast<std::uint32_t>(binary.bytes.size());
    header.checksum = Checksum(binary.bytes);
    // A name of its own, so two runs storing the same program never write into one file.
    std::filesystem::path temporary = file;
    temporary += ".part-" + std::to_string(std::random_device{}());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(binary.bytes.data()), static_cast<std::streamsize>(binary.bytes.size()));
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, ec);
            return Fail("cannot write the stored program " + temporary.string());
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        const std::string why = ec.message();
        std::filesystem::remove(temporary, ec);
        return Fail("cannot put the stored program in place at " + file.string() + ": " + why);
    }
    return {};
}

}  // namespace engine

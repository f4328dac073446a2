#include "core/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>

namespace velmora {

namespace {

std::filesystem::path tempNameBeside(const std::filesystem::path& target)
{
    std::random_device rd;
    auto name = target.filename().string();
    return target.parent_path() / ("." + name + ".tmp-" + std::to_string(rd() % 1000000));
}

} // namespace

AtomicFile::AtomicFile(std::filesystem::path target) : target_(std::move(target)) {}

AtomicFile::~AtomicFile()
{
    if (open_)
        discard();
}

bool AtomicFile::open()
{
    temp_ = tempNameBeside(target_);
    out_.open(temp_, std::ios::binary | std::ios::trunc);
    if (!out_) {
        error_ = std::strerror(errno);
        return false;
    }
    open_ = true;
    return true;
}

bool AtomicFile::write(std::string_view bytes)
{
    if (!open_)
        return false;
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out_) {
        if (error_.empty())
            error_ = std::strerror(errno ? errno : EIO);
        return false;
    }
    return true;
}

bool AtomicFile::commit()
{
    if (!open_)
        return false;
    out_.flush();
    bool ok = static_cast<bool>(out_);
    out_.close();
    ok = ok && !out_.fail();
    if (!ok) {
        if (error_.empty())
            error_ = std::strerror(errno ? errno : EIO);
        discard();
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp_, target_, ec);
    if (ec) {
        error_ = ec.message();
        discard();
        return false;
    }
    open_ = false;
    return true;
}

void AtomicFile::discard()
{
    if (out_.is_open())
        out_.close();
    std::error_code ec;
    std::filesystem::remove(temp_, ec);
    open_ = false;
}

} // namespace velmora

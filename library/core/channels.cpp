#include "core/channels.hpp"

#include <cstdio>
#include <map>
#include <string>

namespace corvane {

namespace {

struct Channel {
    std::FILE* file = nullptr;  // null when the file could not be created: records are dropped
    std::filesystem::path path;
};

std::map<int, Channel>& channels()
{
    static std::map<int, Channel> open;
    return open;
}

Channel& open_channel(int unit, const std::filesystem::path& file)
{
    channel_close(unit);
    Channel& c = channels()[unit];
    std::error_code ec;
    c.path = std::filesystem::absolute(file, ec);
    if (ec) c.path = file;
    c.file = std::fopen(c.path.c_str(), "wb");
    return c;
}

}  // namespace

void channel_open(int unit, const std::filesystem::path& file) { open_channel(unit, file); }

void channel_write(int unit, std::string_view record)
{
    auto it = channels().find(unit);
    Channel& c = it != channels().end() ? it->second : open_channel(unit, channel_default_file(unit));
    if (c.file == nullptr) return;
    std::fwrite(record.data(), 1, record.size(), c.file);
    std::fwrite("\r\n", 1, 2, c.file);
    std::fflush(c.file);
}

void channel_close(int unit)
{
    auto it = channels().find(unit);
    if (it == channels().end()) return;
    if (it->second.file != nullptr) std::fclose(it->second.file);
    channels().erase(it);
}

void channel_close_all()
{
    while (!channels().empty()) channel_close(channels().begin()->first);
}

bool channel_is_open(int unit) { return channels().count(unit) != 0; }

std::filesystem::path channel_file(int unit)
{
    auto it = channels().find(unit);
    return it == channels().end() ? std::filesystem::path() : it->second.path;
}

std::filesystem::path channel_default_file(int unit) { return "fort." + std::to_string(unit); }

}  // namespace corvane

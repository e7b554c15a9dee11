#include "platform/tunefile.h"

#include "platform/gamepath.h"

#include <algorithm>
#include <cstring>

namespace platform {

TuneFile::TuneFile(std::string_view gamePath) : file_(openFileAtGamePath(gamePath)) {
    readyTuneForTheLibrary(*this);
}

std::size_t TuneFile::read(std::size_t offset, char* into, std::size_t count) const {
    if (offset >= size()) {
        return 0;
    }
    count = std::min(count, size() - offset);
    readInto(offset, into, count);
    return count;
}

void TuneFile::readInto(std::size_t offset, char* into, std::size_t count) const {
    const auto got = file_.readAt(offset, into, count);
    std::memset(into + got, 0, count - got);
    const auto end = offset + count;
    // The first run that could reach into the range is the last one starting at or before it.
    auto run = held_.upper_bound(offset);
    if (run != held_.begin()) {
        --run;
    }
    for (; run != held_.end() && run->first < end; ++run) {
        const auto from = std::max(offset, run->first);
        const auto to = std::min(end, run->first + run->second.size());
        if (from < to) {
            std::memcpy(into + (from - offset), run->second.data() + (from - run->first),
                        to - from);
        }
    }
}

// The bytes are held from their first reading on: where the range meets runs already held, those
// bytes stay as they were read first, and the runs become one.
std::string_view TuneFile::bytesAt(std::size_t offset, std::size_t count) {
    auto first = held_.upper_bound(offset);
    if (first != held_.begin() &&
        std::prev(first)->first + std::prev(first)->second.size() >= offset) {
        --first;
    }
    auto last = first;
    std::size_t start = offset;
    std::size_t end = offset + count;
    for (; last != held_.end() && last->first <= end; ++last) {
        start = std::min(start, last->first);
        end = std::max(end, last->first + last->second.size());
    }
    std::string run(end - start, '\0');
    readInto(start, run.data(), run.size());
    held_.erase(first, last);
    const auto& kept = held_.emplace(start, std::move(run)).first->second;
    return std::string_view(kept).substr(offset - start, count);
}

void TuneFile::rename(std::size_t offset, std::string_view name) {
    bytesAt(offset, name.size());
    auto run = std::prev(held_.upper_bound(offset));
    run->second.replace(offset - run->first, name.size(), name);
}

} // namespace platform

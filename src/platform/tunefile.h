#pragma once

#include "platform/hostfile.h"
#include "platform/tuneheader.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace platform {

// A tune opened for the audio library, which reads it as it plays. Its headers are read and readied
// when it is opened (see tuneheader.h), and every byte the checks read is held as they read it: the
// library gets the very headers that were checked, whatever happens to the file meanwhile. The
// sound is read from the file when the library comes to it, so a long tune never sits whole in
// memory. The tune keeps the length it had when it was opened; what the file has lost since reads
// as zeros, which is silence.
class TuneFile final : public TuneBytes {
public:
    // Opened as readFileAtGamePath opens the file; throws IoError as it does, and GameError where
    // the checks refuse the tune.
    explicit TuneFile(std::string_view gamePath);

    std::size_t size() const override { return file_.size(); }
    // Up to count bytes from offset on, as the library is to see them; fewer only at the tune's
    // end. Any one thread may read while the tune lives. Throws IoError where the system cannot
    // read the file.
    std::size_t read(std::size_t offset, char* into, std::size_t count) const;

private:
    std::string_view bytesAt(std::size_t offset, std::size_t count) override;
    void rename(std::size_t offset, std::string_view name) override;
    // Reads from the file, as zeros past its present end, then lays the held bytes over.
    void readInto(std::size_t offset, char* into, std::size_t count) const;

    GameFile file_;
    // Disjoint runs of held bytes, by where each starts.
    std::map<std::size_t, std::string> held_;
};

} // namespace platform

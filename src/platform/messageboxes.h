#pragma once

#include <string_view>

class QWidget;

namespace platform {

// The game's modal boxes. Texts are game text; every box carries the caption "Velmora". A box
// waits for the player while timers go on ticking. Tests put a script in its place.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual void ok(std::string_view text) = 0;
    // True for Yes.
    virtual bool yesNo(std::string_view text) = 0;
    // The error box: stop icon and OK.
    virtual void error(std::string_view text) = 0;
};

class QtMessageBoxes final : public MessageBoxes {
public:
    void ok(std::string_view text) override;
    bool yesNo(std::string_view text) override;
    void error(std::string_view text) override;

    // The window that the boxes belong to; none keeps them on their own.
    void setOwner(QWidget* owner) { owner_ = owner; }

private:
    QWidget* owner_ = nullptr;
};

inline constexpr std::string_view applicationTitle = "Velmora";

} // namespace platform

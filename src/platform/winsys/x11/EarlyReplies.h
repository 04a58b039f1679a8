// Questions to the server sent without waiting for their answers: the answers are read together
// with the next reply the program waits for, so that several questions cost one round trip.
// The answers are written where each question says once they are read.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace orvane::winsys::x11 {

class EarlyReplies {
  public:
    explicit EarlyReplies(Display* display);
    // Waits for any answer not read yet (one round trip) before it stops listening.
    ~EarlyReplies();
    EarlyReplies(const EarlyReplies&) = delete;
    EarlyReplies& operator=(const EarlyReplies&) = delete;

    // Asks whether the server has the extension: `*major` becomes its request code, 0 when it
    // has none.
    void QueryExtension(const char* name, int* major);
    // Asks which window owns the selection: `*owner` becomes it, None when nobody does.
    void GetSelectionOwner(Atom selection, Window* owner);
    // Reads a property as ReadProperty32 does: `*items` becomes its first `maxItems` 32-bit items
    // of `type`, none when it is missing or of another type or item size.
    void GetProperty32(Window window, Atom property, Atom type, long maxItems, std::vector<long>* items);

    struct Question;

  private:
    void Listen(Question& question);

    Display* display_;
    std::vector<std::unique_ptr<Question>> questions_;
};

}  // namespace orvane::winsys::x11

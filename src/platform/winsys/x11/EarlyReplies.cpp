/*
 * Sends QueryExtension, GetProperty and GetSelectionOwner requests without waiting for them, and
 * links a Question for each into the display's list of async handlers. When Xlib reads the
 * matching reply while it waits for another one, TakeAnswer decodes that reply and writes it
 * through the question's pointer. Questions live behind unique_ptr, so each linked node keeps its
 * address as the vector grows. The destructor waits for unanswered questions and then unlinks them
 * all, so the output pointers must stay valid until it runs.
 */
#include "platform/winsys/x11/EarlyReplies.h"

#include <algorithm>
#include <cstring>

// Last: it defines min and max as macros.
#include <X11/Xlibint.h>

namespace orvane::winsys::x11 {

struct EarlyReplies::Question {
    _XAsyncHandler handler{};
    std::uint64_t sequence = 0;
    bool answered = false;
    enum class Kind { kExtension, kSelectionOwner, kProperty32 } kind;
    int* major = nullptr;
    Window* owner = nullptr;
    Atom type = None;
    std::vector<long>* items = nullptr;
};

namespace {

// Xlib hands every reply read to the listeners until one takes it.
Bool TakeAnswer(Display* dpy, xReply* rep, char* buf, int len, XPointer data) {
    auto* question = reinterpret_cast<EarlyReplies::Question*>(data);
    // Each listener is offered every reply. Only the one whose request number matches the reply
    // just read takes it; False passes the reply on.
    if (X_DPY_GET_LAST_REQUEST_READ(dpy) != question->sequence) return False;
    // An error is reported as every other one is; the answer keeps its "none".
    if (rep->generic.type == X_Error) return False;
    // The reply's first 32 bytes are in `rep`, which Xlib hands back; a property's items follow.
    xReply copy;
    // The last argument drops the extra data of the two fixed-size answers. A property reply keeps
    // its data in the stream so _XGetAsyncData can read the items below.
    const char* answer = _XGetAsyncReply(dpy, reinterpret_cast<char*>(&copy), rep, buf, len, 0,
                                         question->kind != EarlyReplies::Question::Kind::kProperty32);
    question->answered = true;
    switch (question->kind) {
        case EarlyReplies::Question::Kind::kExtension: {
            xQueryExtensionReply reply;
            std::memcpy(&reply, answer, sizeof reply);
            *question->major = reply.present ? reply.major_opcode : 0;
            break;
        }
        case EarlyReplies::Question::Kind::kSelectionOwner: {
            xGetSelectionOwnerReply reply;
            std::memcpy(&reply, answer, sizeof reply);
            *question->owner = reply.owner;
            break;
        }
        case EarlyReplies::Question::Kind::kProperty32: {
            xGetPropertyReply reply;
            std::memcpy(&reply, answer, sizeof reply);
            // `length` counts the 4-byte words after the 32-byte header: three format-32 items
            // give length 3 and 12 bytes.
            const int bytes = static_cast<int>(reply.length) * 4;
            if (reply.propertyType != question->type || reply.format != 32) {
                // A property of the wrong type or format still has its data queued. Reading that
                // data into null skips it, so the next reply starts where Xlib expects.
                _XGetAsyncData(dpy, nullptr, buf, len, sz_xGetPropertyReply, 0, bytes);
                break;
            }
            // Never more than the reply carries.
            std::vector<std::int32_t> values((std::min)(reply.nItems, reply.length));
            _XGetAsyncData(dpy, reinterpret_cast<char*>(values.data()), buf, len, sz_xGetPropertyReply,
                           static_cast<int>(values.size() * 4), bytes);
            // As Xlib hands 32-bit items over: as longs, widened with their sign.
            question->items->assign(values.begin(), values.end());
            break;
        }
    }
    return True;
}

}  // namespace

EarlyReplies::EarlyReplies(Display* display) : display_(display) {}

EarlyReplies::~EarlyReplies() {
    if (questions_.empty()) return;
    // XSync waits for every outstanding reply, so each pending TakeAnswer runs before its node is
    // unlinked.
    if (std::ranges::any_of(questions_, [](const auto& question) { return !question->answered; }))
        XSync(display_, False);
    Display* dpy = display_;
    LockDisplay(dpy);
    for (const auto& question : questions_) DeqAsyncHandler(dpy, &question->handler);
    UnlockDisplay(dpy);
}

void EarlyReplies::Listen(Question& question) {
    Display* dpy = display_;
    // After GetReq the display's request counter holds this request's number. Listen therefore
    // runs after queuing and before the lock is released.
    question.sequence = X_DPY_GET_REQUEST(dpy);
    question.handler.next = dpy->async_handlers;
    question.handler.handler = TakeAnswer;
    question.handler.data = reinterpret_cast<XPointer>(&question);
    dpy->async_handlers = &question.handler;
}

// Xlib's request macros name the connection `dpy`.
void EarlyReplies::QueryExtension(const char* name, int* major) {
    *major = 0;
    auto& question = *questions_.emplace_back(std::make_unique<Question>());
    question.kind = Question::Kind::kExtension;
    question.major = major;
    Display* dpy = display_;
    const auto length = static_cast<CARD16>(std::strlen(name));
    LockDisplay(dpy);
    xQueryExtensionReq* req = nullptr;
    GetReq(QueryExtension, req);
    req->nbytes = length;
    // The request length counts 4-byte words, so the name adds its length rounded up: a 9-byte
    // name adds (9 + 3) / 4 = 3 words, and Data pads it to match.
    req->length = static_cast<CARD16>(req->length + (length + 3) / 4);
    Data(dpy, name, static_cast<long>(length));
    Listen(question);
    UnlockDisplay(dpy);
    SyncHandle();
}

void EarlyReplies::GetProperty32(Window window, Atom property, Atom type, long maxItems,
                                 std::vector<long>* items) {
    items->clear();
    auto& question = *questions_.emplace_back(std::make_unique<Question>());
    question.kind = Question::Kind::kProperty32;
    question.type = type;
    question.items = items;
    Display* dpy = display_;
    LockDisplay(dpy);
    xGetPropertyReq* req = nullptr;
    GetReq(GetProperty, req);
    req->window = static_cast<CARD32>(window);
    req->property = static_cast<CARD32>(property);
    req->type = static_cast<CARD32>(type);
    req->c_delete = False;
    req->longOffset = 0;
    // longLength counts 32-bit units from offset 0, so at most maxItems items come back, and the
    // property is not deleted.
    req->longLength = static_cast<CARD32>(maxItems);
    Listen(question);
    UnlockDisplay(dpy);
    SyncHandle();
}

void EarlyReplies::GetSelectionOwner(Atom selection, Window* owner) {
    *owner = None;
    auto& question = *questions_.emplace_back(std::make_unique<Question>());
    question.kind = Question::Kind::kSelectionOwner;
    question.owner = owner;
    Display* dpy = display_;
    LockDisplay(dpy);
    xResourceReq* req = nullptr;
    // GetResReq writes the selection atom into the request's single id field.
    GetResReq(GetSelectionOwner, selection, req);
    Listen(question);
    UnlockDisplay(dpy);
    SyncHandle();
}

}  // namespace orvane::winsys::x11

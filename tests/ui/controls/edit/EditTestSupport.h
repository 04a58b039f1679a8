// A stand-in text engine that records what the Edit sends it and answers as the test says, and
// an Edit that uses it and keeps the context menu it would show instead of showing it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/textengine/Records.h"
#include "runtime/textengine/TextHostAbi.h"
#include "ui/controls/Edit.h"
#include "ui/core/ControlTestSupport.h"
#include "ui/core/UiMenu.h"

namespace orvane::testing {

struct SentMessage {
    std::uint32_t message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
};

class FakeEngine {
  public:
    std::vector<SentMessage> sent;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> bitChanges;  // mask, bits
    // Plain answers by message; EM_EXGETSEL writes `selection`.
    std::map<std::uint32_t, std::intptr_t> answers;
    textengine::CharRange selection;
    // Runs after a message is recorded, with the host object to call back.
    std::function<void(FakeEngine&, const SentMessage&)> onMessage;
    std::intptr_t hostObject = 0;
    int draws = 0;
    std::shared_ptr<bool> released = std::make_shared<bool>(false);

    const OrvTextHostClass& Host() const {
        return **reinterpret_cast<const OrvTextHostClass* const*>(hostObject);
    }

    int Count(std::uint32_t message) const {
        int n = 0;
        for (const SentMessage& m : sent) n += m.message == message;
        return n;
    }
    std::optional<SentMessage> Last(std::uint32_t message) const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->message == message) return *it;
        return std::nullopt;
    }

    // The object handed to the Edit: its first word is the services class.
    struct Object {
        const OrvTextServicesClass* services;
        FakeEngine* engine;
    };
    Object object{&kClass, this};

    static FakeEngine& Of(OrvTextWord s) { return *reinterpret_cast<Object*>(s)->engine; }

    static inline const OrvTextServicesClass kClass = {
        .TxSendMessage = [](OrvTextWord s, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
                            std::intptr_t* result) -> std::int32_t {
            FakeEngine& e = Of(s);
            e.sent.push_back({message, wParam, lParam});
            if (message == textengine::EM_EXGETSEL && lParam)
                *reinterpret_cast<textengine::CharRange*>(lParam) = e.selection;
            const auto it = e.answers.find(message);
            if (result) *result = it == e.answers.end() ? 0 : it->second;
            if (e.onMessage) e.onMessage(e, e.sent.back());
            return textengine::S_OK;
        },
        .TxDraw = [](OrvTextWord s, std::uint32_t*, std::int32_t, std::int32_t, std::int32_t,
                     const OrvTextRect*) -> std::int32_t {
            ++Of(s).draws;
            return textengine::S_OK;
        },
        .OnTxPropertyBitsChange = [](OrvTextWord s, std::uint32_t mask, std::uint32_t bits) -> std::int32_t {
            Of(s).bitChanges.emplace_back(mask, bits);
            return textengine::S_OK;
        },
        .OnTxInPlaceActivate = [](OrvTextWord, const OrvTextRect*) -> std::int32_t {
            return textengine::S_OK;
        },
        .OnTxInPlaceDeactivate = [](OrvTextWord) -> std::int32_t { return textengine::S_OK; },
        .OnTxUIActivate = [](OrvTextWord) -> std::int32_t { return textengine::S_OK; },
        .OnTxUIDeactivate = [](OrvTextWord) -> std::int32_t { return textengine::S_OK; },
    };
};

class FakeEngineEdit : public Edit {
  public:
    FakeEngine engine;
    // The flags of the five menu entries each time the menu would have shown.
    std::vector<std::array<std::uint32_t, 5>> menus;

    std::intptr_t Send(std::uint32_t message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) {
        return ProcessMessage(message, wParam, lParam);
    }
    using Edit::Paint;

  protected:
    std::optional<EngineBinding> MakeTextServices(std::intptr_t hostObject) override {
        engine.hostObject = hostObject;
        return EngineBinding{
            {reinterpret_cast<OrvWord>(&engine.object), reinterpret_cast<OrvWord>(&engine.object)},
            [released = engine.released](const TextHost&) { *released = true; }};
    }
    void PopupContextMenu(UiMenu& menu) override {
        std::array<std::uint32_t, 5> flags{};
        for (std::int32_t i = 1; i <= 5; ++i) flags[std::size_t(i - 1)] = menu.ItemFlags(i);
        menus.push_back(flags);
    }
};

}  // namespace orvane::testing

// What the personalisation routines need of the window: the pictures, the theme radios, the
// download-source combo box, the music and the form's file dialogs. The program's view works on
// the real controls; tests give a recording one.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/audio/MusicPlayer.h"
#include "platform/shell/FileChooser.h"

namespace orvane {

// The version-manager form's file dialogs the pages open.
enum class FormDialog {
    kJavaPath,    // "通用对话框1", titled "请选择JAVA路径"
    kBackground,  // "通用对话框3"
    kMusic,       // "通用对话框4"
};

class PersonaliseView {
  public:
    virtual ~PersonaliseView() = default;

    virtual shell::ChooseFileResult ChooseFile(FormDialog dialog) = 0;
    // A message box with an OK button; returns when it is closed.
    virtual void ShowMessage(std::string_view text) = 0;

    // The picture behind every page: file bytes (already checked to be a picture), or the
    // built-in background.
    virtual void SetBackground(std::span<const std::uint8_t> bytes) = 0;
    virtual void SetBuiltInBackground() = 0;
    virtual audio::MusicResult SetMusic(std::string bytes) = 0;

    // Theme radio n (1..8).
    virtual void SetThemeCaption(int theme, std::string_view caption) = 0;
    virtual void DisableTheme(int theme) = 0;
    virtual void UncheckTheme(int theme) = 0;
    // Binds the radio's click to OnTheme<n>Click.
    virtual void BindTheme(int theme) = 0;

    // The download-source combo box: items from 1, 0 for none.
    virtual void InsertSourceItem(int position, std::string_view text) = 0;
    virtual int CurrentSourceItem() = 0;
    virtual void SelectSource(int source) = 0;

    virtual void PumpPending() = 0;
};

}  // namespace orvane

// The personalise page's routines on the program's own window, with the names the page's
// controls and the start-up threads are bound to. Each click handler only calls its routine.
#pragma once

namespace orvane {

void ChooseBackground();
void ChooseMusic();
void ChooseDownloadSource();
void ApplyTheme1();
void ApplyTheme2();
void ApplyTheme3();
void ApplyTheme4();
void ApplyTheme5();
void ApplyTheme6();
void ApplyTheme7();
void ApplyTheme8();
// Start-up work (worker threads): the theme radios' captions and bindings, the source items.
void LoadThemePack();
void FillDownloadSources();

void OnChooseBackgroundClick();
void OnChooseMusicClick();
void OnDownloadSourceChanged();
void OnTheme1Click();
void OnTheme2Click();
void OnTheme3Click();
void OnTheme4Click();
void OnTheme5Click();
void OnTheme6Click();
void OnTheme7Click();
void OnTheme8Click();
void LoadThemePackThread();
void FillDownloadSourcesThread();

}  // namespace orvane

/*
 * Turns a message code into a localized text, a sound and a replayed animation. One table drives
 * it: OnStart fills the text members through it, and NewNotification uses the code as an index
 * into it. The toasts share a single label and animation, so a new one replaces what is on screen
 * instead of waiting behind it.
 */
#include "menus/NotificationCenter.h"

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "foundation/MenuScene.h"
#include "platform/core/Log.h"
#include "platform/core/StaticInstance.h"
#include "platform/storage/Localization.h"
#include "platform/ui/Tween.h"

namespace {

using NC = NotificationCenter;
constexpr auto kAlert = &SoundMNG::SoundAlerta1;
constexpr auto kCancel = &SoundMNG::SoundCancel;

}  // namespace

// A row's position is its message code, so rows can't be reordered or inserted in the middle: code
// 3 is EnergiaVaciaKEY with the cancel sound. A table with fewer than kMessages rows would still
// compile and end in null member pointers.
const std::array<NC::Message, NC::kMessages>& NotificationCenter::Messages() {
  static const std::array<Message, kMessages> table = {{
      {&NC::LevelUPKEY, "nivelup", kAlert},
      {&NC::PackCompradoKEY, "packcomprado", kAlert},
      {&NC::EnergiaCompletaKEY, "energiacompleta", kAlert},
      {&NC::EnergiaVaciaKEY, "sinenergia", kCancel},
      {&NC::NoTienesBebidasKEY, "sinbebidas", kCancel},
      {&NC::NoTienesDineroKEY, "sindinero", kCancel},
      {&NC::WinGameKEY, "ganado", kAlert},
      {&NC::GameOverKEY, "gameover", kAlert},
      {&NC::EquipedKEY, "equipado", kAlert},
      {&NC::FullSkillKEY, "traincompleto", kAlert},
      {&NC::NewSponsorKEY, "nuevopatrocinador", kAlert},
      {&NC::LoseSponsorKEY, "borrarpatrocinador", kCancel},
      {&NC::EntreMaxKEY, "trainonly", kAlert},
      {&NC::RelMaxKEY, "relacionesonly", kAlert},
      {&NC::SponsorMinKey, "necesitassponsor", kAlert},
      {&NC::NoUnlock21, "NoUnlock21", kCancel},
      {&NC::NoUnlock23, "NoUnlock23", kCancel},
      {&NC::NoUnlockAbs, "NoUnlockAbs", kCancel},
      {&NC::ApuestaMaxima, "Slot_ApuestaMaxima", kCancel},
  }};
  return table;
}

NotificationCenter* NotificationCenter::Instance() {
  return platform::StaticInstance<NotificationCenter>::Get();
}

void NotificationCenter::OnWake() { platform::StaticInstance<NotificationCenter>::Publish(*this); }

void NotificationCenter::OnStart() {
  // Until this loop has run the text members are empty, and a toast asked for earlier would be
  // blank.
  for (const Message& message : Messages())
    this->*message.text = platform::Localization::Current().Get(message.key);
  sound_ = SoundMNG::Instance();
  if (platform::GameObject* anchor = platform::GameObject::Find(brivantix::MenuScene::kPopupAnchor)) {
    // A label or animation that is already set is kept; the search only fills gaps.
    if (!Texto) {
      if (platform::GameObject* label = anchor->FindChild(kLabelPath, true))
        Texto = label->GetComponent<platform::UILabel>();
    }
    if (!Animacion) Animacion = anchor->FindChild(kToastPath, true);
  }
  if (!Texto) platform::LogWarning("NotificationCenter: no toast label, toasts stay silent on screen");
}

void NotificationCenter::NewNotification(int iSms) {
  Quarnel::Debugging::Debugger::Log(Quarnel::Debugging::DebugTags::NOTIFICATION, iSms);
  // Recorded before the range test, so codes without a table row are kept as well.
  pending_.push_back(iSms);
  // Guards the table index: 18 is the last valid code, while 19 or -1 blanks the label and plays
  // the animation without a sound.
  if (iSms < 0 || iSms >= kMessages) {
    Show({});
    return;
  }
  const Message& message = Messages()[static_cast<std::size_t>(iSms)];
  Show(this->*message.text);
  if (SoundMNG* sound = sound_.Get()) (sound->*message.sound)();
}

// Ready text brings no sound and leaves no entry in pending_.
void NotificationCenter::NewNotification(std::string_view text) { Show(text); }

void NotificationCenter::Show(std::string_view text) {
  if (Texto) Texto->Text(std::string(text));
  if (!Animacion) return;
  // Played again from its first frame, so a second toast restarts the animation.
  for (auto* tween : Animacion->GetComponentsInChildren<platform::Tween>(true)) {
    tween->ResetToBeginning();
    tween->PlayForward();
  }
}

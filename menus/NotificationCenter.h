#pragma once
// The toast on the managers object: a short animated text with a sound, chosen by a message code
// (the shared vocabulary of refusals and confirmations, 0 to 18) or given as ready text. The 19
// texts are localized once when it starts; the label and its animation sit on the pop-up root.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/SoundMNG.h"
#include "foundation/Toasts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/UILabel.h"

class NotificationCenter : public Toasts {
 public:
  static constexpr int kMessages = 19;
  // Where the menu scene keeps the toast, below the pop-up anchor.
  static constexpr const char* kToastPath = "PopUps/Toast";
  static constexpr const char* kLabelPath = "PopUps/Toast/Label_Toast";

  static NotificationCenter* Instance();

  platform::Handle<platform::UILabel> Texto;
  platform::Handle<platform::GameObject> Animacion;  // its tweens are the toast's animation

  std::string LevelUPKEY, PackCompradoKEY, EnergiaCompletaKEY, EnergiaVaciaKEY, NoTienesBebidasKEY,
      NoTienesDineroKEY, WinGameKEY, GameOverKEY, EquipedKEY, FullSkillKEY, NewSponsorKEY, LoseSponsorKEY,
      EntreMaxKEY, RelMaxKEY, SponsorMinKey, NoUnlock21, NoUnlock23, NoUnlockAbs, ApuestaMaxima;

  void NewNotification(int iSms) override;
  void NewNotification(std::string_view text);
  // Every code asked for, oldest first, for the screens' tests.
  const std::vector<int>& Pending() const { return pending_; }

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  struct Message {
    std::string NotificationCenter::*text;
    const char* key;
    void (SoundMNG::*sound)();
  };
  static const std::array<Message, kMessages>& Messages();

  void Show(std::string_view text);
  std::vector<int> pending_;
  platform::Handle<SoundMNG> sound_;
};

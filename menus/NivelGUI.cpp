/*
 * Plays the level-up sequence as one routine spread over many frames. SubirNivel opens the panel
 * and starts LevelRoutine, which puts the display back to the level before, pauses, switches to
 * the new level, counts up the earnings rows and waits for a tap. The routine's end and the Salir
 * button both leave through Close, which also prepares the rows for the next opening. The panel's
 * active state serves as the running flag.
 */
#include "menus/NivelGUI.h"

#include <array>
#include <string>

#include "foundation/PlayerMNG.h"
#include "foundation/SoundMNG.h"
#include "menus/PostPartidoGUI.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Text.h"
#include "platform/input/Input.h"
#include "platform/ui/Tween.h"
#include "platform/ui/TweenKinds.h"
#include "platform/ui/UIButton.h"

namespace {

bool Tapped() { return platform::Input::Current().PressedThisFrame(); }

// Back to the start and playing: the panel opens again and again, and a tween left at its end
// would not move a second time.
template <class T = platform::Tween>
void Restart(platform::GameObject* object, int group = 0) {
  if (!object) return;
  for (T* tween : object->GetComponents<T>()) {
    // Restart(x, 1) takes tweens of every kind in group 1, while Restart<TweenScale>(x) takes only
    // scale tweens in group 0, so an object can carry both sets without one starting the other.
    if (tween->Group() != group) continue;
    tween->ResetToBeginning();
    tween->PlayForward();
  }
}

// Gives null for an empty handle, which Restart accepts and ignores.
template <class T>
platform::GameObject* ObjectOf(const platform::Handle<T>& component) {
  return component ? &component->GetGameObject() : nullptr;
}

// A missing parent, child or label is passed over, so a row absent from the panel loses its text
// but the count still takes its time.
void SetText(platform::GameObject* parent, const char* child, const std::string& text) {
  platform::GameObject* object = parent ? parent->FindChild(child, true) : nullptr;
  if (auto* label = object ? object->GetComponent<platform::UILabel>() : nullptr) label->Text(text);
}

// A count-up row: its child of the panel, its two labels and what the player earns at a level.
struct CountUpGroup {
  const char* name;
  const char* startLabel;
  const char* sumLabel;
  // Plain function pointer, filled by lambdas without captures so the table can be constexpr. The
  // player argument is there for the assist bonus; the other two values depend on the level alone.
  int (*value)(PlayerMNG& player, int level);
};

// Table order is display order: CountUpRoutine finishes one row before it starts the next.
constexpr std::array<CountUpGroup, 3> kGroups = {{
    {"Sueldo", "Label_SueldoInicio", "Label_SueldoSuma",
     [](PlayerMNG&, int level) { return PlayerMNG::getSueldo(level); }},
    {"BonoGol", "Label_BonoGolInicio", "Label_BonoGolSuma",
     [](PlayerMNG&, int level) { return PlayerMNG::getBonoGol(level); }},
    {"Bono Asistencia", "Label_AsistenciaInicio", "Label_AsistenciaSuma",
     [](PlayerMNG& player, int level) { return player.getBonoAsist(level); }},
}};

}  // namespace

void NivelGUI::OnWake() {
  if (Managers) oPlayerMng = Managers->GetComponent<PlayerMNG>();
  if (!oPlayerMng) oPlayerMng = PlayerMNG::Instance();
  if (SoundManager) oPlayer = SoundManager->GetComponent<SoundMNG>();
  // The results screen is code put onto the menu's panel; shown alone the panel has none.
  if (Anchor) oPostPartidoGUI = Anchor->GetComponentInChildren<PostPartidoGUI>(true);
  if (!oPlayerMng) platform::LogWarning("NivelGUI: no player record to read the level from");
  platform::GameObject* close = PanelNivel ? PanelNivel->FindChild(kCloseButton, true) : nullptr;
  if (auto* button = close ? close->GetComponent<platform::UIButton>() : nullptr) {
    button->AddAction(*this, [this] { Salir(); });
  }
}

void NivelGUI::SubirNivel() {
  if (!PanelNivel || PanelNivel->ActiveSelf()) return;
  // Checked before the panel turns on, because LevelRoutine uses oPlayerMng without testing it.
  if (!oPlayerMng) return;
  PanelNivel->SetActive(true);
  if (fxParticulas) fxParticulas->Play();
  Restart<platform::TweenAlpha>(fxBlanco.Get());
  sequence_ = StartRoutine(LevelRoutine());
}

void NivelGUI::Salir() {
  // Stopped before closing; a routine left suspended would resume later, carry on with its next
  // step and could close a panel opened again since.
  StopRoutine(sequence_);
  Close();
}

platform::Routine NivelGUI::LevelRoutine() {
  // The record already holds the new level, so the old one is derived from it: at level 5 the
  // panel shows 4 first, then 5.
  const int level = oPlayerMng->getLevel();
  ShowOldLevel(level - 1);
  co_await platform::WaitForSeconds{kOldLevelSeconds};
  ShowNewLevel(level);
  co_await platform::WaitForSeconds{kNewLevelSeconds};
  co_await CountUpRoutine(level);
  co_await WaitForTap();
  Close();
}

void NivelGUI::ShowOldLevel(int level) {
  const std::string sprite(GetSpriteEscudo(level));
  sEscudoAntiguo = sprite;
  sEscudoNuevo = sprite;
  for (const auto* shield : {&EscudoAntiguo, &EscudoNuevo}) {
    if (*shield) (*shield)->SpriteName(sprite);
  }
  if (EscudoAntiguo) {
    // A finished run leaves the shields wherever their tweens ended, so scale and alpha are put
    // back by hand.
    EscudoAntiguo->GetGameObject().GetTransform().LocalScale({1.0f, 1.0f, 1.0f});
    EscudoAntiguo->Alpha(1.0f);
  }
  // Scaled to nothing rather than switched off; ShowNewLevel restarts its scale tween to bring it
  // in.
  if (EscudoNuevo) EscudoNuevo->GetGameObject().GetTransform().LocalScale({0.0f, 0.0f, 0.0f});
  if (LabelNivel) LabelNivel->Text(platform::text::FormatInt(level));
  // The title pops in with the new level; until then it waits at its tween's start.
  if (LevelUpTexto) {
    if (auto* title = LevelUpTexto->GetComponent<platform::TweenScale>()) title->ResetToBeginning();
  }
  Restart(PanelNivel.Get(), kPlayerGroup);
}

void NivelGUI::ShowNewLevel(int level) {
  if (oPlayer) oPlayer->SoundSubirNivel();
  Restart<platform::TweenScale>(LevelUpTexto.Get());
  const std::string text = platform::text::FormatInt(level);
  if (LabelNivel) LabelNivel->Text(text);
  // The results screen carries its own level label and shield, so they change in the same step as
  // the panel's.
  if (oPostPartidoGUI) {
    if (oPostPartidoGUI->iNivel) oPostPartidoGUI->iNivel->Text(text);
    if (oPostPartidoGUI->Escudo) oPostPartidoGUI->Escudo->SpriteName(std::string(GetSpriteEscudo(level)));
  }
  Restart<platform::TweenScale>(ObjectOf(LabelNivel));
  Restart(ObjectOf(EscudoAntiguo), kPlayerGroup);
  Restart<platform::TweenScale>(ObjectOf(EscudoNuevo));
}

platform::Routine NivelGUI::CountUpRoutine(int level) {
  // The level the panel opened with: one gained meanwhile is not shown, not even in the earnings.
  PlayerMNG& player = *oPlayerMng;
  for (std::size_t i = 0; i < kGroups.size(); ++i) {
    const CountUpGroup& group = kGroups[i];
    // If a row pays 100 at level 4 and 150 at level 5, its labels read "100" and "+50", and the
    // first then counts up to 150.
    const int from = group.value(player, level - 1);
    const int to = group.value(player, level);
    platform::GameObject* row = PanelNivel->FindChild(group.name, true);
    if (row) row->SetActive(true);
    Restart<platform::TweenScale>(row);
    if (SoundMNG* sound = SoundMNG::Instance()) sound->SoundAcertar();
    SetText(row, group.startLabel, platform::text::FormatInt(from));
    SetText(row, group.sumLabel, "+" + platform::text::FormatInt(to - from));
    const double start = platform::Time::Elapsed();
    for (;;) {
      // Progress comes from the clock, not from a frame count, so the row lasts as long at any
      // frame rate. Halfway from 100 to 150 it shows 125; a late frame with p above 1 is clamped
      // and lands on the final value.
      const float p = static_cast<float>((platform::Time::Elapsed() - start) / kCountUpSeconds);
      const float shown =
          static_cast<float>(from) + platform::math::Clamp01(p) * static_cast<float>(to - from);
      SetText(row, group.startLabel, platform::text::FormatInt(platform::math::RoundHalfEvenToInt(shown)));
      // Tested before the frame wait, so a tap in the row's first frame already counts. It writes
      // the final value itself, since the count may be anywhere.
      if (Tapped()) {
        SetText(row, group.startLabel, platform::text::FormatInt(to));
        break;
      }
      if (p >= 1.0f) break;
      co_await platform::NextFrame{};
    }
    // The next row starts one frame later, so the tap that ended this one is not taken twice; after
    // the last, waiting for this routine gives the same frame.
    if (i + 1 < kGroups.size()) co_await platform::NextFrame{};
  }
}

platform::Routine NivelGUI::WaitForSecondsOrTap(float seconds) {
  m_coroutineTime = seconds;
  for (;;) {
    // A tap empties the remaining time and the subtraction below ends the wait in this same frame.
    // Without one, 0.5 s left and a 0.1 s frame leave 0.4 s.
    if (Tapped()) m_coroutineTime = 0.0f;
    m_coroutineTime -= platform::Time::Delta();
    if (m_coroutineTime <= 0.0f) co_return;
    co_await platform::NextFrame{};
  }
}

platform::Routine NivelGUI::WaitForTap() {
  while (!Tapped()) co_await platform::NextFrame{};
}

void NivelGUI::Close() {
  if (!PanelNivel) return;
  PanelNivel->SetActive(false);
  // The rows go off too, so the next opening starts without them and CountUpRoutine reveals them
  // one by one.
  for (const CountUpGroup& group : kGroups) {
    if (platform::GameObject* row = PanelNivel->FindChild(group.name, true)) row->SetActive(false);
  }
}

void NivelGUI::Describe(platform::ComponentType<NivelGUI>& type) {
  // The strings are the names prefabs set fields by, so they must keep matching that data even if
  // a member is renamed.
  type.Field("PanelNivel", &NivelGUI::PanelNivel)
      .Field("LabelNivel", &NivelGUI::LabelNivel)
      .Field("fxBlanco", &NivelGUI::fxBlanco)
      .Field("fxParticulas", &NivelGUI::fxParticulas)
      .Field("PopupFondo", &NivelGUI::PopupFondo)
      .Field("EscudoAntiguo", &NivelGUI::EscudoAntiguo)
      .Field("EscudoNuevo", &NivelGUI::EscudoNuevo)
      .Field("LevelUpTexto", &NivelGUI::LevelUpTexto)
      .Field("sEscudoAntiguo", &NivelGUI::sEscudoAntiguo)
      .Field("sEscudoNuevo", &NivelGUI::sEscudoNuevo)
      .Field("SoundManager", &NivelGUI::SoundManager)
      .Field("Managers", &NivelGUI::Managers)
      .Field("Anchor", &NivelGUI::Anchor);
}

/*
 * Turns the career's values into gauge fills, percent texts and tints. A plain load writes a value
 * at once, while an animated change starts a routine that moves the fill frame by frame and raises
 * the gauge's flag, which makes plain loads return early. Both read through GaugeValue and draw
 * through ShowGauge. Panels are cached by SetReferences, but the sprites and labels inside them
 * are looked up on each draw.
 */
#include "menus/TopEnergyLevelGUI.h"

#include <string>

#include "career/HabilidadesMNG.h"
#include "career/ItemsMNG.h"
#include "career/RelacionesMNG.h"
#include "career/SuperManager.h"
#include "foundation/ManagerStartOrder.h"
#include "foundation/PlayerMNG.h"
#include "menus/Convocatoria.h"
#include "menus/CopasGUI.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace {

// The name of a gauge's panel under ParentPanel, and of the sprite inside that panel whose fill
// shows the value.
struct GaugeNames {
  const char* panel;
  const char* fill;
};

// In the order of TopEnergyLevelGUI::Gauge.
constexpr GaugeNames kGauges[] = {
    {"Progress_Bar_Energy", "Fill_Energy"},
    {"Progress_Bar_Training", "Fill_Training"},
    {"Progress_Bar_Equipment", "Fill_Equipment"},
    {"Progress_Bar_Social", "Fill_Social"},
};
constexpr const char* kCategoryPanel = "Category";
constexpr const char* kNumberLabel = "Label_Num";

// Indexes both kGauges and glides_, so the enum has to run from 0 without gaps and in the order of
// kGauges.
std::size_t Index(TopEnergyLevelGUI::Gauge gauge) { return static_cast<std::size_t>(gauge); }

std::string Percent(int value) { return platform::text::FormatInt(value) + "%"; }

}  // namespace

// The first load reads the managers, so it waits for them.
void TopEnergyLevelGUI::OnWake() { StartOrder(brivantix::ManagerStartOrder::FirstPlayTime); }

void TopEnergyLevelGUI::OnStart() {
  Resolve();
  // The bar may first be shown on any tab: every gauge starts from the career's values, and the
  // location a tab set while the bar was hidden is kept.
  LoadData();
  // LoadData fills the gauges but shows or hides none, so the location is set again to itself to
  // switch the panels.
  SetCurrentLocation(CurrentLocation);
}

void TopEnergyLevelGUI::Resolve() {
  // Called again before each use, so a manager that was not there yet is picked up later.
  if (!superManager_) superManager_ = SuperManager::Instance();
  if (!itemsMNG_) itemsMNG_ = ItemsMNG::Instance();
}

void TopEnergyLevelGUI::SetReferences() {
  // Once all five panels are found they are not searched for again; while one is missing, each
  // call repeats the search and logs the error.
  if (m_referencesSet || !ParentPanel) return;
  auto find = [this](const char* name) {
    return platform::Handle<platform::GameObject>(ParentPanel->FindChild(name, true));
  };
  EnergyPanel = find(kGauges[0].panel);
  SkillsPanel = find(kGauges[1].panel);
  EquipmentPanel = find(kGauges[2].panel);
  SocialPanel = find(kGauges[3].panel);
  CategoryPanel = find(kCategoryPanel);
  m_referencesSet = EnergyPanel && SkillsPanel && EquipmentPanel && SocialPanel && CategoryPanel;
  if (!m_referencesSet) platform::LogError("TopEnergyLevelGUI: a gauge is missing under ParentPanel");
}

void TopEnergyLevelGUI::SetCurrentLocation(Locations newLocation) {
  SetReferences();
  // The energy panel is left out of this list, so it stays as it is whatever the location.
  for (auto* panel : {&SkillsPanel, &SocialPanel, &EquipmentPanel, &CategoryPanel}) {
    if (*panel) (*panel)->SetActive(false);
  }
  CurrentLocation = newLocation;
  Resolve();
  // Comes before the loads below, because form and relations are read through this manager.
  if (SuperManager* snapshot = superManager_.Get()) snapshot->LoadData();
  auto show = [](platform::Handle<platform::GameObject>& panel) {
    if (panel) panel->SetActive(true);
  };
  // Each case loads before it shows, so a gauge that is not gliding appears with its current
  // value. None and Home show no second panel and reload just the energy.
  switch (newLocation) {
    case Locations::Training:
      LoadTraining();
      show(SkillsPanel);
      break;
    case Locations::Social:
      LoadSocial();
      show(SocialPanel);
      break;
    case Locations::Stats:
      LoadCategory();
      show(CategoryPanel);
      break;
    case Locations::Store:
      LoadEquipment();
      show(EquipmentPanel);
      break;
    case Locations::None:
    case Locations::Home:
      LoadEnergia();
      break;
  }
}

void TopEnergyLevelGUI::LoadData() {
  SetReferences();
  LoadEnergia();
  LoadEquipment();
  LoadTraining();
  LoadSocial();
  LoadCategory();
}

// ---- Gauges ----

int TopEnergyLevelGUI::GaugeValue(Gauge gauge) {
  // A missing manager counts as 0, so the gauge empties instead of keeping its last value.
  Resolve();
  switch (gauge) {
    case Gauge::Energia: {
      const PlayerMNG* player = PlayerMNG::Instance();
      return player ? player->getEnergy() : 0;
    }
    case Gauge::Training: {
      HabilidadesMNG* habilidades = superManager_ ? superManager_->oHabilidades.Get() : nullptr;
      return habilidades ? habilidades->getForma() : 0;
    }
    case Gauge::Equipment:
      return itemsMNG_ ? itemsMNG_->getEquipmentPower() : 0;
    case Gauge::Social: {
      const RelacionesMNG* relaciones = superManager_ ? superManager_->relacionesMNG.Get() : nullptr;
      return relaciones ? relaciones->promedio : 0;
    }
  }
  return 0;
}

void TopEnergyLevelGUI::LoadGauge(Gauge gauge) {
  // A plain load in the middle of a glide would make the bar jump, and the next step would pull it
  // back.
  if (Flag(gauge)) return;
  SetReferences();
  const int value = GaugeValue(gauge);
  // Values are percentages: 45 gives a fill of 0.45 and the text "45%".
  ShowGauge(gauge, static_cast<float>(value) / 100.0f, value);
  if (gauge == Gauge::Energia) UpdateSummonStatus();
}

// Fill and value come separately because a glide moves the fill in steps while the number shows
// the final value from the first step.
void TopEnergyLevelGUI::ShowGauge(Gauge gauge, float fill, int value) {
  if (platform::UISprite* sprite = Fill(gauge)) sprite->FillAmount(fill);
  if (platform::UILabel* number = Number(gauge)) number->Text(Percent(value));
  if (gauge == Gauge::Energia) ChangeBarColor(fill);
}

void TopEnergyLevelGUI::LoadCategory() {
  SetReferences();
  const PlayerMNG* player = PlayerMNG::Instance();
  // The category has no flag and no glide, so it is redrawn on each load.
  if (!CategoryPanel || !player) return;
  if (platform::GameObject* cup = CategoryPanel->FindChild("Icon_Cup", true)) {
    if (auto* sprite = cup->GetComponent<platform::UISprite>())
      sprite->SpriteName(std::string(CopasGUI::GetSpriteCopa(player->getCategoria())));
  }
  if (platform::GameObject* name = CategoryPanel->FindChild("Label_Category", true)) {
    if (auto* label = name->GetComponent<platform::UILabel>()) label->Text(player->getCategoriaString());
  }
}

platform::Color TopEnergyLevelGUI::EnergyColor(float fill) const {
  return convocatoria::ColorDeBarra(fill, colorAzul, colorVerde, colorRojo);
}

void TopEnergyLevelGUI::ChangeBarColor(float fill) {
  if (platform::UISprite* sprite = Fill(Gauge::Energia)) sprite->Tint(EnergyColor(fill));
}

// ---- The call-up ----

void TopEnergyLevelGUI::UpdateSummonStatus() {
  const PlayerMNG* player = PlayerMNG::Instance();
  if (!player) return;
  const int status = player->CheckStatusConvocado();
  // Status 2 gives blue pieces with green buttons, 1 gives orange for both, and any other status
  // gives red.
  const platform::Color& pieces = status == 2 ? colorAzul : status == 1 ? colorNaranja : colorRojo;
  const platform::Color buttons = status == 2   ? colorVerde
                                  : status == 1 ? colorNaranja
                                                : platform::Color::Red();
  if (LabelEntrenador) LabelEntrenador->Text(convocatoria::Texto(status, player->getEnergy()));
  for (auto* piece : {&EntrenadorPanel, &EntrenadorPanelIzq, &EntrenadorPanelDer}) {
    if (*piece) (*piece)->Tint(pieces);
  }
  for (auto* button : {&BotonPlay01, &BotonPlay02}) {
    if (*button) (*button)->Tint(buttons);
  }
}

// ---- Glides ----

void TopEnergyLevelGUI::AnimateEnergiaWidget() { Animate(Gauge::Energia); }

void TopEnergyLevelGUI::Animate(Gauge gauge) {
  // A hidden bar cannot run a routine; it shows the value now and is reloaded when shown.
  if (!IsActiveAndEnabled()) {
    LoadGauge(gauge);
    return;
  }
  SetReferences();
  // Without the stop, two routines would write the same fill, and the first to finish would clear
  // the flag while the other still ran.
  GlideState& glide = glides_[Index(gauge)];
  // One glide per gauge: the new one starts from wherever the old one got to.
  if (glide.running) StopRoutine(glide.routine);
  glide.running = true;
  Flag(gauge) = true;
  glide.routine = StartRoutine(Glide(gauge));
}

platform::Routine TopEnergyLevelGUI::Glide(Gauge gauge) {
  // This reference is kept across frames, which works because glides_ is a fixed array inside the
  // component.
  GlideState& glide = glides_[Index(gauge)];
  const platform::UISprite* sprite = Fill(gauge);
  // Starting from the drawn fill is what lets a new glide take over without a jump.
  const float init = sprite ? sprite->FillAmount() : 0.0f;
  // Read once, so a value that changes during the glide is not followed until another load or
  // glide.
  const int value = GaugeValue(gauge);
  // Kept in the shared state so that OnDisabled can land the fill if the routine is cut short.
  glide.target = static_cast<float>(value) / 100.0f;
  const double start = platform::Time::Elapsed();
  float p = 0.0f;
  do {
    // From 0.4 to 0.8, p is 0.5 after 0.375 s and the fill is 0.6. A late frame at 0.9 s gives p =
    // 1.2, which is clamped to 1, so the last step draws the target and not beyond it.
    p = static_cast<float>((platform::Time::Elapsed() - start) / kGlideSeconds);
    ShowGauge(gauge, init + platform::math::Clamp01(p) * (glide.target - init), value);
    co_await platform::NextFrame{};
  } while (p < 1.0f);
  EndGlide(gauge);
}

// Reached from the routine's own end or from OnDisabled after stopping it. The call-up waits until
// here, so its text and colours change once and not on each frame.
void TopEnergyLevelGUI::EndGlide(Gauge gauge) {
  glides_[Index(gauge)].running = false;
  Flag(gauge) = false;
  if (gauge == Gauge::Energia) UpdateSummonStatus();
}

// Hiding the bar ends its routines; each glide lands where it was going.
void TopEnergyLevelGUI::OnDisabled() {
  for (Gauge gauge : {Gauge::Energia, Gauge::Training, Gauge::Equipment, Gauge::Social}) {
    GlideState& glide = glides_[Index(gauge)];
    // A gauge at rest may hold the target of an older glide, and landing on that would overwrite a
    // newer value.
    if (!glide.running) continue;
    StopRoutine(glide.routine);
    // Just the fill lags behind, since the glide's steps already wrote the final number.
    if (platform::UISprite* sprite = Fill(gauge)) sprite->FillAmount(glide.target);
    // The tint has to follow the landing: a glide cut at 0.65 on its way to 0.25 goes from blue to
    // red.
    if (gauge == Gauge::Energia) ChangeBarColor(glide.target);
    EndGlide(gauge);
  }
}

// ---- Lookups ----

bool& TopEnergyLevelGUI::Flag(Gauge gauge) {
  // Returns a reference, so Animate and EndGlide set and clear the flag through it. A gauge
  // without a case here would share the energy's flag.
  switch (gauge) {
    case Gauge::Training:
      return m_skillsAnimations;
    case Gauge::Equipment:
      return m_equipmentAnimations;
    case Gauge::Social:
      return m_socialAnimations;
    case Gauge::Energia:
      break;
  }
  return m_energiaAnimations;
}

platform::Handle<platform::GameObject>& TopEnergyLevelGUI::Panel(Gauge gauge) {
  switch (gauge) {
    case Gauge::Training:
      return SkillsPanel;
    case Gauge::Equipment:
      return EquipmentPanel;
    case Gauge::Social:
      return SocialPanel;
    case Gauge::Energia:
      break;
  }
  return EnergyPanel;
}

// Null when the panel or the child is missing, so callers check before drawing.
platform::UISprite* TopEnergyLevelGUI::Fill(Gauge gauge) {
  platform::GameObject* panel = Panel(gauge).Get();
  platform::GameObject* fill = panel ? panel->FindChild(kGauges[Index(gauge)].fill, true) : nullptr;
  return fill ? fill->GetComponent<platform::UISprite>() : nullptr;
}

platform::UILabel* TopEnergyLevelGUI::Number(Gauge gauge) {
  platform::GameObject* panel = Panel(gauge).Get();
  // All four gauges use the same label name, so the search has to start from the gauge's own panel
  // and not from ParentPanel.
  platform::GameObject* number = panel ? panel->FindChild(kNumberLabel, true) : nullptr;
  return number ? number->GetComponent<platform::UILabel>() : nullptr;
}

void TopEnergyLevelGUI::Describe(platform::ComponentType<TopEnergyLevelGUI>& type) {
  // The gauge panels are not listed because SetReferences finds them by name.
  type.Field("ParentPanel", &TopEnergyLevelGUI::ParentPanel)
      .Field("LabelEntrenador", &TopEnergyLevelGUI::LabelEntrenador)
      .Field("EntrenadorPanel", &TopEnergyLevelGUI::EntrenadorPanel)
      .Field("EntrenadorPanelIzq", &TopEnergyLevelGUI::EntrenadorPanelIzq)
      .Field("EntrenadorPanelDer", &TopEnergyLevelGUI::EntrenadorPanelDer)
      .Field("BotonPlay01", &TopEnergyLevelGUI::BotonPlay01)
      .Field("BotonPlay02", &TopEnergyLevelGUI::BotonPlay02)
      .Field("colorAzul", &TopEnergyLevelGUI::colorAzul)
      .Field("colorVerde", &TopEnergyLevelGUI::colorVerde)
      .Field("colorRojo", &TopEnergyLevelGUI::colorRojo)
      .Field("colorNaranja", &TopEnergyLevelGUI::colorNaranja);
}

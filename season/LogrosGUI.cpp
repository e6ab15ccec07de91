#include "season/LogrosGUI.h"

#include <algorithm>
#include <string>

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "foundation/MenuScene.h"
#include "foundation/SoundMNG.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "season/LogrosMNG.h"

using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

namespace {

template <class T>
T* ChildComponent(const platform::GameObject& parent, const char* name) {
  const platform::GameObject* child = parent.FindChild(name, true);
  return child ? child->GetComponent<T>() : nullptr;
}

platform::Color Clamped(const platform::Color& c) {
  using platform::math::Clamp01;
  return {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a)};
}

void PlayTweens(const platform::GameObject& object) {
  for (platform::Tween* tween : object.GetComponentsInChildren<platform::Tween>(true)) {
    tween->ResetToBeginning();
    tween->PlayForward();
  }
}

}  // namespace

LogrosMNG* LogrosGUI::Logros() {
  if (!logros_) {
    const std::string path = std::string("/") + brivantix::MenuScene::kManagers;
    const platform::GameObject* managers = oManager ? oManager.Get() : platform::GameObject::Find(path);
    if (managers) logros_ = managers->GetComponent<LogrosMNG>();
  }
  return logros_.Get();
}

void LogrosGUI::VerLogrosExclamacion() {
  const LogrosMNG* logros = Logros();
  const bool pendientes = logros && logros->CheckLogrosPendientes();
  if (ExclamacionLogros) ExclamacionLogros->SetActive(pendientes);
  if (ExclamacionLogrosMenu) ExclamacionLogrosMenu->SetActive(pendientes);
}

void LogrosGUI::FillLogro(platform::GameObject& row, const Logro& logro) const {
  if (auto* title = ChildComponent<platform::UILabel>(row, "Label_Logro")) title->Key(logro.descripcion);
  if (auto* stages = ChildComponent<platform::UILabel>(row, "Label_Etapa")) {
    const int shown = logro.conseguido ? logro.maxEtapas : logro.curEtapas;
    stages->Text(platform::text::FormatInt(shown) + "/" + platform::text::FormatInt(logro.maxEtapas));
  }
  const platform::Color fondo = logro.conseguido ? colorAzul : colorGris;
  if (auto* sprite = ChildComponent<platform::UISprite>(row, "Sprite_Fondo")) sprite->Tint(fondo);
  if (auto* sprite = ChildComponent<platform::UISprite>(row, "Sprite_MedallaFondo")) {
    sprite->Tint(Clamped(logro.conseguido ? fondo * (1.0f / 1.2f) : fondo * 1.2f));
  }
  if (auto* sprite = ChildComponent<platform::UISprite>(row, "Sprite_Medalla")) {
    sprite->SpriteName(logro.conseguido ? kMedallaConseguida : kMedallaPendiente);
  }
}

platform::Routine LogrosGUI::CheckNewLogros() {
  // The record owns this routine; the screen may go first when the scene unloads.
  const platform::Handle<LogrosGUI> self(this);
  LogrosMNG* logros = Logros();
  if (!logros || logros->lNuevosLogros.empty()) co_return;
  while (!bAnimTerminated) {
    co_await platform::WaitForSeconds{kSegundosBanner};
    if (!self) co_return;
  }
  bAnimTerminated = false;
  lNuevosLogrosTemp.clear();
  for (const int id : logros->lNuevosLogros) {
    if (std::find(lNuevosLogrosTemp.begin(), lNuevosLogrosTemp.end(), id) == lNuevosLogrosTemp.end()) {
      lNuevosLogrosTemp.push_back(id);
    }
  }
  for (std::size_t i = 0; i < lNuevosLogrosTemp.size(); ++i) {
    const int id = lNuevosLogrosTemp[i];
    std::erase(logros->lNuevosLogros, id);
    const Logro* logro = logros->dLogros.Find(id);
    platform::GameObject* parent = PanelNuevosLogros.Get();
    if (!logro || !parent || parent->FindChild(NombreBanner(id), true)) continue;
    platform::GameObject* created = platform::Resources::Current().Instantiate(oPrefabLogrosNew, parent);
    if (!created) continue;
    const platform::Handle<platform::GameObject> banner(created);
    created->Name(NombreBanner(id));
    created->GetTransform().LocalPosition(kPosicionBanner);
    FillLogro(*created, *logro);
    PlayTweens(*created);
    if (SoundMNG* sound = SoundMNG::Instance()) sound->SoundLogro();
    Debugger::Log(DebugTags::ARCHIVEMENT, "LOGRO DESBLOQUEADO: " + logro->descripcion);
    co_await platform::WaitForSeconds{kSegundosBanner};
    if (banner) platform::Destroy(*banner);
    if (!self) co_return;
  }
  lNuevosLogrosTemp.clear();
  bAnimTerminated = true;
}

void LogrosGUI::Describe(platform::ComponentType<LogrosGUI>& type) {
  type.Field("colorAzul", &LogrosGUI::colorAzul)
      .Field("colorGris", &LogrosGUI::colorGris)
      .Field("oManager", &LogrosGUI::oManager)
      .Field("ExclamacionLogros", &LogrosGUI::ExclamacionLogros)
      .Field("ExclamacionLogrosMenu", &LogrosGUI::ExclamacionLogrosMenu)
      .Field("oPrefabLogrosNew", &LogrosGUI::oPrefabLogrosNew)
      .Asset(platform::AssetKind::Prefab)
      .Field("PanelNuevosLogros", &LogrosGUI::PanelNuevosLogros);
}

/*
 * Settles a finished campaign and shows its result panel. ShowInfoIfNeed reads the calendar's end
 * flags through Estado and hands over to ShowWinLose, which runs Ganada or Perdida and then
 * restarts the calendar, all within one storage batch. Both outcomes write their records and open
 * the same panel through AbrirPanel; a win also starts the fireworks, whose handle fuegos_ lets
 * Cerrar stop them. The order inside Ganada matters, because the achievement and the panel text
 * read the player's category before the promotion changes it.
 */
#include "menus/InformacionGUI.h"

#include <string>

#include "foundation/ManagerStartOrder.h"
#include "foundation/MenuScene.h"
#include "foundation/PlayerMNG.h"
#include "foundation/SoundMNG.h"
#include "menus/ConfigPlayer_GUI.h"
#include "menus/CopasGUI.h"
#include "menus/MenuGUI.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Text.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Localization.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/TweenKinds.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "season/Calendario.h"
#include "season/EstadisticasJugadorMNG.h"
#include "season/LogrosMNG.h"

namespace {

// The cup achievement of each category, under 17 first.
constexpr const char* kLogrosCopa[] = {"Logro_CopaSub17", "Logro_CopaSub19", "Logro_CopaSub21",
                                       "Logro_CopaSub23", "Logro_CopaWorldStar"};

std::string Texto(const char* key) { return platform::Localization::Current().Get(key); }

}  // namespace

// Win flags are tested first, so a calendar with both a win and a loss flag set counts as won. For
// either outcome the lasting flag or its Temp twin is enough.
InformacionGUI::FinCampana InformacionGUI::Estado(const Calendario& calendario) {
  if (calendario.bWinGame || calendario.bGameWinTemp) return FinCampana::Ganada;
  if (calendario.bGameOver || calendario.bGameOverTemp) return FinCampana::Perdida;
  return FinCampana::Sigue;
}

void InformacionGUI::OnWake() {
  // Objects set by the prefab are kept; the lookup by name only fills the gaps.
  if (!oManager) oManager = platform::GameObject::Find(brivantix::MenuScene::kManagers);
  if (!oAnchor) oAnchor = platform::GameObject::Find(brivantix::MenuScene::kMainAnchor);
  if (oManager) {
    oCalendario = oManager->GetComponent<Calendario>();
    oPlayer = oManager->GetComponent<PlayerMNG>();
    oEstadisticas = oManager->GetComponent<EstadisticasJugadorMNG>();
    logros_ = oManager->GetComponent<LogrosMNG>();
  }
  oPlayerSound = SoundManager ? SoundManager->GetComponent<SoundMNG>() : SoundMNG::Instance();
  if (oAnchor) {
    cConfigPlayer = oAnchor->GetComponent<ConfigPlayer_GUI>();
    cMenuGUI = oAnchor->GetComponent<MenuGUI>();
  }
  // Missing parts are logged but do not stop the wake, so the methods below check their handles
  // again before use.
  if (!oCalendario || !oPlayer || !oEstadisticas)
    platform::LogError("InformacionGUI: the calendar, the player record or the statistics are missing");
  if (!oPanelInfoWinLose) platform::LogError("InformacionGUI: the scene gives no campaign-end panel");
  BindButtons();
  // OnStart can settle a campaign left from the last session, which uses the calendar and the
  // player record, so this component's place in the start order matters.
  StartOrder(brivantix::ManagerStartOrder::FirstPlayTime);
}

void InformacionGUI::BindButtons() {
  if (!oPanelInfoWinLose) return;
  const std::pair<const char*, void (InformacionGUI::*)()> bindings[] = {
      {kBotonMismoEquipo, &InformacionGUI::OnSameTeamClick},
      {kBotonCambiarEquipo, &InformacionGUI::OnChangeTeamClick},
      {kBotonOk, &InformacionGUI::OnOkClick},
  };
  for (const auto& [name, call] : bindings) {
    if (auto* button = oPanelInfoWinLose->ChildComponent<platform::UIButton>(name)) {
      // The action holds its own copy of the member pointer, because it is called long after the
      // loop and its table are gone.
      button->AddAction(*this, [this, call = call] { (this->*call)(); });
    } else {
      platform::LogWarning(std::string("InformacionGUI: the campaign-end panel has no button ") + name);
    }
  }
}

void InformacionGUI::ShowInfoIfNeed() {
  if (oCalendario && Estado(*oCalendario) != FinCampana::Sigue) {
    ShowWinLose();
    return;
  }
  // The new-stage and sponsor announcements, the tutorial hints and the guide message follow here.
}

void InformacionGUI::ShowWinLose() {
  if (!oCalendario || !oPlayer) return;
  // The state is checked again here because this method is public: called in the middle of a
  // campaign, it changes nothing.
  const FinCampana estado = Estado(*oCalendario);
  if (estado == FinCampana::Sigue) return;
  // The prize, the promotion, the statistics and the new calendar reach the disk together, so a
  // kill in between can neither lose the campaign's end nor pay it twice.
  platform::DataFolder::Batch batch(platform::DataFolder::Current());
  if (estado == FinCampana::Ganada) {
    Ganada();
  } else {
    Perdida();
  }
  // The restart comes after the outcome is settled, since Ganada and Perdida still work on the
  // finished campaign. Of the end flags, they clear only the Temp ones themselves.
  oCalendario->RestartMundial();
  // The batch lives until the method returns, so this save still falls inside it.
  platform::Preferences::Current().Save();
}

void InformacionGUI::Ganada() {
  // The category is read before the promotion below and fixes both the cup shown and the prize
  // paid.
  const int categoria = oPlayer->getCategoria();
  // The count includes the attempt about to begin: 1 after a win, then 2 after the first loss that
  // follows.
  oPlayer->iIntentosCategoriaActual = 1;
  if (oEstadisticas) {
    oEstadisticas->getMundialesWin(oEstadisticas->getMundialesWin() + 1);
    oEstadisticas->getMundialesJugados(oEstadisticas->getMundialesJugados() + 1);
    oEstadisticas->SaveData();
  }
  if (oPlayerSound) {
    oPlayerSound->SoundWinGame();
    oPlayerSound->SoundGolFavor();
  }
  // This has to run before the promotion, as it reads the category from the player and would
  // otherwise credit the next cup.
  CheckLogroVictoriaCopa();
  oCalendario->bGameWinTemp = false;
  AbrirPanel(true, categoria);
  // Started after AbrirPanel, which stops whatever fuegos_ holds and would end the new show at
  // once.
  fuegos_ = StartRoutine(Fuegos());
  // The prize is paid here, once, at the rate of the category just won; the panel's buttons pay
  // nothing, and a win bought on the cups screen pays nothing at all.
  const bool comprada = bMundialCompra;
  // The mark is used up by this win, so the next campaign pays its prize unless it is bought too.
  bMundialCompra = false;
  for (const char* child :
       {"Contenedor/Label_Monedas", "Contenedor/Label_Recompensa", "Contenedor/boton_recompensa"})
    SetOn(child, !comprada);
  if (!comprada) {
    const int premio = PlayerMNG::getCategoriaRecompensa(categoria);
    SetLabel("Contenedor/Label_Monedas", platform::text::FormatInt(premio));
    oPlayer->UpdateCoins(premio);
  }
  auto& prefs = platform::Preferences::Current();
  // A promotion starts the repeat count of the new cup at 0. At the top category there is nowhere
  // to move up, so the player stays and the count is set to 1 for the cup he plays again.
  if (categoria < PlayerMNG::kMaxCategoria) {
    oPlayer->getCategoria(categoria + 1);
    prefs.SetInt(kRepeticionesCopa, 0);
  } else {
    prefs.SetInt(kRepeticionesCopa, 1);
  }
}

void InformacionGUI::Perdida() {
  oCalendario->bGameOverTemp = false;
  ++oPlayer->iIntentosCategoriaActual;
  if (oEstadisticas) {
    oEstadisticas->getMundialesJugados(oEstadisticas->getMundialesJugados() + 1);
    oEstadisticas->SaveData();
  }
  if (oPlayerSound) oPlayerSound->SoundUy();
  AbrirPanel(false, oPlayer->getCategoria());
  // An earlier bought win may have hidden these objects, so a loss turns them on again and shows a
  // prize of 0.
  for (const char* child :
       {"Contenedor/Label_Monedas", "Contenedor/Label_Recompensa", "Contenedor/boton_recompensa"})
    SetOn(child, true);
  SetLabel("Contenedor/Label_Monedas", "0");
  auto& prefs = platform::Preferences::Current();
  // Each lost campaign adds one repeat of the same cup; a missing preference counts as 0, so the
  // first loss stores 1.
  prefs.SetInt(kRepeticionesCopa, prefs.GetInt(kRepeticionesCopa, 0) + 1);
}

void InformacionGUI::AbrirPanel(bool ganada, int categoria) {
  if (!oPanelInfoWinLose) return;
  // Bursts left over from an earlier panel end here, so they cannot run on over a defeat.
  StopRoutine(fuegos_);
  oPanelInfoWinLose->SetActive(true);
  SetOn("PanelTouch", true);
  SetOn("PackParticulas", ganada);
  // The category's name comes from the player and not from `categoria`, so the panel must be
  // opened before the player is promoted.
  SetLabel("Contenedor/Label_Texto",
           oPlayer->getCategoriaString() + "\n" + Texto(ganada ? "Campeon" : "Derrota"));
  if (SpriteCopa) SpriteCopa->SpriteName(std::string(CopasGUI::GetSpriteCopa(categoria)));
  platform::GameObject* card = oPanelInfoWinLose->FindChild("Contenedor");
  if (auto* pop = card ? card->GetComponent<platform::TweenScale>() : nullptr) {
    pop->PlayForward();
    pop->ResetToBeginning();
  }
}

void InformacionGUI::CheckLogroVictoriaCopa() {
  if (!logros_ || !oPlayer) return;
  const int categoria = oPlayer->getCategoria();
  // The category indexes kLogrosCopa directly, so that table needs an entry for each value from 0
  // to kMaxCategoria; raising the maximum means adding a key.
  if (categoria < 0 || categoria > PlayerMNG::kMaxCategoria) return;
  logros_->SumarEtapaClaves({kLogrosCopa[categoria]});
}

platform::Routine InformacionGUI::Fuegos() {
  // Seven bursts come from six emitters, as Fuegos03 plays twice in a row. The handles are read at
  // the moment of each burst, and a missing emitter still gets its sound.
  const platform::Handle<platform::UIParticles>* orden[] = {&Fuegos01, &Fuegos02, &Fuegos03, &Fuegos03,
                                                            &Fuegos04, &Fuegos05, &Fuegos06};
  constexpr int kPrimeros = 3;
  constexpr int kPlays = 7;
  for (int i = 0; i < kPlays; ++i) {
    if (platform::UIParticles* fuego = orden[i]->Get()) fuego->Play();
    if (oPlayerSound) oPlayerSound->SoundFireworks();
    if (i + 1 == kPlays) break;
    // The waits are random, up to 2 s after each of the first three bursts and up to 3 s after the
    // next three. The last burst has none, so the show takes at most 3 * 2 + 3 * 3 = 15 s.
    co_await platform::WaitForSeconds{platform::Random::Float(0.0f, i < kPrimeros ? 2.0f : 3.0f)};
  }
}

void InformacionGUI::OnSameTeamClick() {
  Cerrar();
  // Only this button passes on the energy; changing team or pressing OK does not.
  if (oPlayer) oPlayer->UpdateEnergy(kEnergiaMismoEquipo);
  if (cMenuGUI) cMenuGUI->OnHomeClick();
}

void InformacionGUI::OnChangeTeamClick() {
  ConfigPlayer_GUI* config = cConfigPlayer.Get();
  // The current name is put into the input field first, so the setup screen opens with it filled
  // in.
  if (config && config->InputName && oPlayer) config->InputName->Value(oPlayer->getName());
  Cerrar();
  if (config) {
    // The loop goes over pointers to the handles, and a panel the scene does not have is skipped.
    for (const auto* panel : {&config->panelMenu, &config->panelTopMenu, &config->panelHome}) {
      if (*panel) (*panel)->SetActive(false);
    }
  }
  if (oPlayerConfig) oPlayerConfig->SetActive(true);
  if (config) config->SetSkipIntro();
}

// The prize was paid when the campaign was settled.
void InformacionGUI::OnOkClick() { Cerrar(); }

void InformacionGUI::Cerrar() {
  // The fireworks run as a routine of this component, so hiding the panel alone would not be a
  // reason for them to stop.
  StopRoutine(fuegos_);
  if (oPanelInfoWinLose) oPanelInfoWinLose->SetActive(false);
}

void InformacionGUI::SetLabel(const char* child, const std::string& text) {
  if (auto* label = oPanelInfoWinLose ? oPanelInfoWinLose->ChildComponent<platform::UILabel>(child) : nullptr)
    label->Text(text);
}

void InformacionGUI::SetOn(const char* child, bool on) {
  platform::GameObject* object = oPanelInfoWinLose ? oPanelInfoWinLose->FindChild(child, true) : nullptr;
  if (object) object->SetActive(on);
}

// The names are the keys for the prefab's values, so a renamed member must keep its old string
// here. Handles taken in OnWake are left out.
void InformacionGUI::Describe(platform::ComponentType<InformacionGUI>& type) {
  type.Field("oPanelInfoWinLose", &InformacionGUI::oPanelInfoWinLose)
      .Field("Fuegos01", &InformacionGUI::Fuegos01)
      .Field("Fuegos02", &InformacionGUI::Fuegos02)
      .Field("Fuegos03", &InformacionGUI::Fuegos03)
      .Field("Fuegos04", &InformacionGUI::Fuegos04)
      .Field("Fuegos05", &InformacionGUI::Fuegos05)
      .Field("Fuegos06", &InformacionGUI::Fuegos06)
      .Field("SpriteCopa", &InformacionGUI::SpriteCopa)
      .Field("oManager", &InformacionGUI::oManager)
      .Field("oAnchor", &InformacionGUI::oAnchor)
      .Field("oPlayerConfig", &InformacionGUI::oPlayerConfig)
      .Field("SoundManager", &InformacionGUI::SoundManager);
}

/*
 * Drives the screens between pressing Play and the start of a match: messages, dilemmas and yes/no
 * questions, one step at a time. PrePartido holds the pending flags and texts; a press of Play
 * turns them into a single Evento, which selects the panel to show and later decides what the
 * answer buttons do. An answer applies its effect through PrePartido, calls Continuar to move on,
 * then either looks for another step, leads to another menu section or starts the match. The
 * current event therefore has to stay set from the moment a step is shown until its answer has
 * been handled.
 */
#include "menus/PrePartidoGUI.h"

#include "career/RelacionesGUI.h"
#include "career/RelacionesMNG.h"
#include "career/SuperManager.h"
#include "foundation/MenuScene.h"
#include "foundation/SoundMNG.h"
#include "match/PartidoGUI.h"
#include "match/PrePartido.h"
#include "menus/MenuGUI.h"
#include "menus/TopEnergyLevelGUI.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/Localization.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "season/Calendario.h"
#include "shop/AdmobMNG.h"
#include "shop/StoreGUI.h"

namespace {

// Local position of the floating inventory once the match screen is up; while a step is showing,
// Mostrar puts the same panel at the origin instead.
constexpr platform::Vector3 kInventarioPartido{320.0f, -330.0f, 0.0f};
constexpr float kPremioVideoBajo = 15.0f;  // the sponsors' reward while they are below 25
constexpr float kPremioVideo = 10.0f;
constexpr float kUmbralVideo = 25.0f;

std::string Texto(std::string_view key) { return platform::Localization::Current().Get(key); }

// The panel and label handles can be unset, so these helpers turn a missing object into a no-op
// and callers need no checks of their own.
void Activar(const platform::Handle<platform::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// Does nothing when the object is missing or carries no UILabel, so a wrong reference shows up as
// unchanged text rather than a crash.
void PonerTexto(const platform::Handle<platform::GameObject>& object, std::string text) {
  if (auto* label = object ? object->GetComponent<platform::UILabel>() : nullptr)
    label->Text(std::move(text));
}

void ActivarHijo(const platform::Handle<platform::GameObject>& object, std::string_view path, bool active) {
  if (platform::GameObject* child = object ? object->FindChild(path, true) : nullptr)
    child->SetActive(active);
}

}  // namespace

// Several flags can be up at once, and the order of the tests is the priority: with bShowConsejo
// and bShowDilema both set, the advice is chosen and the dilemma is passed over on this call.
// Moving a line changes which step the player meets first.
PrePartidoGUI::Evento PrePartidoGUI::EventoDe(const PrePartido& pre) {
  if (pre.bShowNotif) return Evento::Notificacion;
  if (pre.bShowHabilidades) return Evento::PerdidaHabilidades;
  if (pre.bShowEntrPersonal) return Evento::RecordatorioEntrenador;
  if (pre.bShowMensaje) return Evento::RegaloEnergia;
  if (pre.bShowConsejo) return Evento::Consejo;
  if (pre.bShowDilema) return Evento::Dilema;
  if (pre.bShowTrampa) return Evento::Trampa;
  // One flag serves two invitations; bCasino tells them apart, and the casino answer clears it so
  // that a later bShowFoto means the shop again.
  if (pre.bShowFoto) return pre.bCasino ? Evento::InvitacionCasino : Evento::InvitacionTienda;
  if (pre.bShowPregunta) return Evento::Pregunta;
  if (pre.bShowPreguntaVideo) return Evento::PreguntaVideo;
  if (pre.bShowManipular) return Evento::Manipulacion;
  if (pre.bShowRepararLujo) return Evento::RepararLujo;
  if (pre.bShowDecision) return Evento::Decision;
  return Evento::Ninguno;
}

void PrePartidoGUI::OnWake() {
  Resolve();
  BindButtons();
}

// Looks up the collaborators once, on waking. Each can come back null, so later code tests them
// before use; only a missing menu or PrePartido is logged, since without those two the flow cannot
// work as a whole.
void PrePartidoGUI::Resolve() {
  platform::GameObject& self = GetGameObject();
  menu_ = self.GetComponent<MenuGUI>();
  relacionesGUI_ = self.GetComponentInChildren<RelacionesGUI>(true);
  store_ = self.GetComponentInChildren<StoreGUI>(true);
  topEnergy_ = self.GetComponentInChildren<TopEnergyLevelGUI>(true);
  if (platform::GameObject* managers = platform::GameObject::Find(brivantix::MenuScene::kManagers)) {
    pre_ = managers->GetComponent<PrePartido>();
    relaciones_ = managers->GetComponent<RelacionesMNG>();
    superManager_ = managers->GetComponent<SuperManager>();
  }
  if (!menu_ || !pre_) platform::LogError("PrePartidoGUI: no menu shell or pre-match events");
}

void PrePartidoGUI::BindButtons() {
  // The play button is the tab bar's too: the shell settles its panels before the step shows.
  if (auto* button = Play ? Play->GetComponentInChildren<platform::UIButton>(true) : nullptr) {
    // The action reads menu_ when the button is pressed, not when it is bound, so a missing menu
    // skips only the shell's part and the step or match still goes ahead.
    button->AddAction(*this, [this] {
      if (menu_) menu_->OnPlayClick();
      OnPlayClick();
    });
  }
  // Pairs each button field with its handler as member pointers, so adding a button means adding
  // one row.
  const std::pair<platform::Handle<platform::GameObject> PrePartidoGUI::*, void (PrePartidoGUI::*)()>
      bindings[] = {
          {&PrePartidoGUI::ButtonDilema1, &PrePartidoGUI::OnDilema1Click},
          {&PrePartidoGUI::ButtonDilema2, &PrePartidoGUI::OnDilema2Click},
          {&PrePartidoGUI::ButtonOKMensaje, &PrePartidoGUI::OnButtonOKMensajeClick},
          {&PrePartidoGUI::ButtonOKPregunta, &PrePartidoGUI::OnButtonOKPreguntaClick},
          {&PrePartidoGUI::ButtonCancelPregunta, &PrePartidoGUI::OnButtonCANCELPreguntaClick},
          {&PrePartidoGUI::ButtonOKRegalo, &PrePartidoGUI::OnButtonOKRegalo},
      };
  for (const auto& [object, call] : bindings) {
    auto* widget =
        (this->*object) ? (this->*object)->GetComponentInChildren<platform::UIButton>(true) : nullptr;
    // The handler pointer is copied into the lambda because the table is local to this method; a
    // reference to it would dangle by the time of the click.
    if (widget) widget->AddAction(*this, [this, call = call] { (this->*call)(); });
  }
}

// ---- showing the step

void PrePartidoGUI::OnPlayClick() {
  // Without PrePartido there can be no steps, so Play goes straight to the match. The null test
  // has to come first, as ShowAny is called on the same pointer.
  if (!pre_ || !pre_->ShowAny()) {
    StartMatchAfterNotification();
    EmpezarSonidoPartido();
    return;
  }
  Mostrar();
}

// Swaps the match screen for the step screen, then picks the event and its panel. The Mostrar
// methods it calls use pre_ and evento_ without checking them, so they depend on being reached
// from here.
void PrePartidoGUI::Mostrar() {
  if (!pre_) return;
  Activar(PanelSelf, true);
  Activar(PanelPartidos, false);
  Activar(PanelInventaryFloat, false);
  Activar(PanelInventaryFloatBackground, true);
  if (PanelInventaryFloat) {
    PanelInventaryFloat->GetTransform().LocalPosition({0.0f, 0.0f, 0.0f});
    PanelInventaryFloat->GetTransform().LocalScale({1.0f, 1.0f, 1.0f});
  }
  evento_ = EventoDe(*pre_);
  Activar(PanelRegalo, false);
  Activar(PanelLoadingVideo, false);
  switch (evento_) {
    case Evento::Notificacion:
    case Evento::PerdidaHabilidades:
    case Evento::RecordatorioEntrenador:
    case Evento::RegaloEnergia:
    case Evento::Consejo:
      MostrarMensaje();
      break;
    case Evento::Dilema:
      MostrarDilema();
      break;
    // Reached when ShowAny reports something that EventoDe has no flag for. The step screen is
    // already open by then, so a new kind of step needs a line in EventoDe too.
    case Evento::Ninguno:
      platform::LogError("PrePartidoGUI: a step with nothing to show");
      break;
    // The question panel takes all remaining events: cheat, shop and casino invitations, both
    // plain questions, manipulation, luxury repair and decision. A new Evento lands here unless it
    // gets its own case.
    default:
      MostrarPregunta();
      break;
  }
}

void PrePartidoGUI::MostrarSolo(const platform::Handle<platform::GameObject>& panel) {
  // Panels are matched by address, not by the object they refer to. The argument must be one of
  // these three fields itself; a copied handle would match none and hide them all.
  for (const auto* p : {&PanelDilemas, &PanelMensajes, &PanelPreguntas}) Activar(*p, &panel == p);
}

void PrePartidoGUI::MostrarMensaje() {
  bMensajeAdelante = true;
  PonerTexto(LabelTitulo, Texto("info"));
  MostrarSolo(PanelMensajes);
  PonerTexto(LabelMensaje, pre_->Texto_01);
}

void PrePartidoGUI::MostrarPregunta() {
  PonerTexto(LabelTitulo, Texto("question"));
  MostrarSolo(PanelPreguntas);
  Activar(ButtonCancelPregunta, true);
  // The video question swaps the plain OK caption for its own label and icon. Both states are
  // written every time because the same button is reused by the other questions.
  const bool video = evento_ == Evento::PreguntaVideo;
  ActivarHijo(ButtonOKPregunta, "ButtonOK/Label_OK", !video);
  ActivarHijo(ButtonOKPregunta, "ButtonOK/Label_OKVideo", video);
  ActivarHijo(ButtonOKPregunta, "ButtonOK/SpriteVideo", video);
  // Arms the two-step questions. While either flag is set, the first OK only reveals the outcome
  // text; the second one applies it.
  bTrampa = evento_ == Evento::Trampa;
  bDecision = evento_ == Evento::Decision;
  PonerTexto(LabelPregunta, pre_->Texto_01);
}

void PrePartidoGUI::MostrarDilema() {
  PonerTexto(LabelTitulo, Texto("dilema"));
  if (SoundMNG* sound = SoundMNG::Instance()) sound->SoundDilema();
  MostrarSolo(PanelDilemas);
  LadoDilema(pre_->Relacion1, true, LabelRelacion1, SpriteRelacion1, SpriteBarRelacion1);
  LadoDilema(pre_->Relacion2, false, LabelRelacion2, SpriteRelacion2, SpriteBarRelacion2);
}

// Fills one side of the dilemma: bar, name and picture. The coach and the team have separate
// pictures for the first and second side, while fans and sponsors use one for both.
void PrePartidoGUI::LadoDilema(const std::string& relacion, bool primero,
                               const platform::Handle<platform::GameObject>& label,
                               const platform::Handle<platform::GameObject>& sprite,
                               const platform::Handle<platform::GameObject>& bar) {
  // The bar takes the relation as a fraction of kMaxRelacion, so half the maximum fills half the
  // bar; without RelacionesMNG it is empty.
  if (auto* fill = bar ? bar->GetComponent<platform::UISprite>() : nullptr) {
    fill->FillAmount(relaciones_ ? relaciones_->getRelacionByName(relacion) / RelacionesMNG::kMaxRelacion
                                 : 0.0f);
  }
  const std::string* picture = nullptr;
  std::string_view key;
  if (relacion == RelacionesMNG::IdEntrenador()) {
    key = "boss";
    picture = primero ? &DilemaEntrenador1 : &DilemaEntrenador2;
  } else if (relacion == RelacionesMNG::IdEquipo()) {
    key = "team";
    picture = primero ? &DilemaEquipo1 : &DilemaEquipo2;
  } else if (relacion == RelacionesMNG::IdFans()) {
    key = "fans";
    picture = &DilemaFans;
  } else if (relacion == RelacionesMNG::IdPatrocinadores()) {
    key = "sponsor";
    picture = &DilemaSponsor;
  }
  // The picture pointer doubles as the sign that the relation was recognised. For an unknown name
  // the bar has been updated but label and icon keep what they showed before.
  if (!picture) return;
  PonerTexto(label, Texto(key));
  if (auto* icon = sprite ? sprite->GetComponent<platform::UISprite>() : nullptr) icon->SpriteName(*picture);
}

// ---- ending the step

void PrePartidoGUI::StartMatchAfterNotification() {
  // No interstitial is requested while JornadasTotales is 2 or less; at 3 the requests begin.
  if (Calendario* calendario = Calendario::Instance(); calendario && calendario->JornadasTotales() > 2) {
    if (AdmobMNG* admob = AdmobMNG::Instance()) admob->RequestInterstitial();
  }
  if (pre_) pre_->Continuar();
  evento_ = Evento::Ninguno;
  Activar(PanelSelf, false);
  Activar(PanelPartidos, true);
  Activar(PanelInventaryFloat, true);
  Activar(PanelInventaryFloatBackground, false);
  if (PanelInventaryFloat) PanelInventaryFloat->GetTransform().LocalPosition(kInventarioPartido);
  auto* partido = PanelPartidos ? PanelPartidos->GetComponent<PartidoGUI>() : nullptr;
  if (!partido) {
    platform::LogError("PrePartidoGUI: no match screen to open");
    return;
  }
  // The match panel has been activated above before its data is loaded and its display set up. If
  // the component is missing, the panels have already been switched and only the error is logged.
  partido->LoadData();
  partido->SetPartidoGUI();
}

void PrePartidoGUI::EmpezarSonidoPartido() {
  if (SoundMNG* sound = SoundMNG::Instance()) {
    sound->StopMusica();
    sound->SoundCrowd1();
  }
}

// Finishes the current step and replays a press of Play, so the next pending step appears or, if
// none is left, the match starts. Callers must have checked pre_. On return evento_ may already
// belong to the next step.
void PrePartidoGUI::Seguir() {
  pre_->Continuar();
  evento_ = Evento::Ninguno;
  if (menu_) menu_->OnPlayClick();
  OnPlayClick();
}

void PrePartidoGUI::IrARelaciones() {
  Activar(PanelSelf, false);
  // Set before the section opens, so the flag is already in place when OnSocialClick runs.
  if (relacionesGUI_) relacionesGUI_->bAnimations = true;
  if (menu_) menu_->OnSocialClick();
}

void PrePartidoGUI::IrATienda() {
  Activar(PanelSelf, false);
  // The shell opens the store first, and only then is the lifestyle section chosen inside it.
  if (menu_) menu_->OnStoreClick();
  if (store_) store_->OnLifestyleClick();
}

// ---- the answers

void PrePartidoGUI::OnButtonOKMensajeClick() {
  if (!pre_) return;
  switch (evento_) {
    case Evento::Notificacion:
      StartMatchAfterNotification();
      EmpezarSonidoPartido();
      break;
    case Evento::PerdidaHabilidades:
      pre_->AplicarPerdidaHabilidades();
      pre_->Continuar();
      Activar(PanelSelf, false);
      if (menu_) menu_->OnEntreClick();
      break;
    case Evento::RegaloEnergia:
      pre_->AplicarMensaje();
      pre_->Continuar();
      Activar(PanelSelf, false);
      if (menu_) menu_->OnHomeClick();
      break;
    // The trainer reminder and the advice have no effect to apply, so OK simply moves on to the
    // next step or the match.
    default:
      bMensajeAdelante = false;
      Seguir();
      break;
  }
}

// Both dilemma buttons end here; primero says which side was chosen. The choice is applied before
// Continuar moves PrePartido on, and the player is then taken to the relations screen.
void PrePartidoGUI::Dilema(bool primero) {
  if (!pre_) return;
  pre_->AplicarDilema(primero);
  pre_->Continuar();
  IrARelaciones();
}

void PrePartidoGUI::OnDilema1Click() { Dilema(true); }
void PrePartidoGUI::OnDilema2Click() { Dilema(false); }

// Puts the buttons back to "yes" with cancel visible. It runs at the start of every answer, since
// MostrarRespuesta may have left "Ok" with cancel hidden and MostrarPregunta does not restore the
// caption.
void PrePartidoGUI::PrepararBotonesPregunta() {
  if (platform::GameObject* label =
          ButtonOKPregunta ? ButtonOKPregunta->FindChild("ButtonOK/Label_OK", true) : nullptr) {
    if (auto* text = label->GetComponent<platform::UILabel>()) text->Text(Texto("yes"));
  }
  Activar(ButtonCancelPregunta, true);
}

// The two-step questions: the first OK shows the outcome with a single OK.
void PrePartidoGUI::MostrarRespuesta(const std::string& texto) {
  PonerTexto(LabelPregunta, texto);
  if (platform::GameObject* label =
          ButtonOKPregunta ? ButtonOKPregunta->FindChild("ButtonOK/Label_OK", true) : nullptr) {
    if (auto* text = label->GetComponent<platform::UILabel>()) text->Text(Texto("Ok"));
  }
  Activar(ButtonCancelPregunta, false);
}

void PrePartidoGUI::OnButtonOKPreguntaClick() {
  if (!pre_) return;
  PrepararBotonesPregunta();
  switch (evento_) {
    case Evento::Manipulacion:
      // Has to be stored before Seguir, which can start the match within the same call.
      pre_->bManipulacion = true;
      Seguir();
      // Returns instead of breaking: Seguir may have shown another step, and the reset at the end
      // would wipe its event and leave its buttons dead.
      return;
    case Evento::Decision:
    case Evento::Trampa:
      // First OK: disarm, show Texto_02 and return with evento_ untouched, so the second OK comes
      // back to this case and goes past this block. For a decision, the first press shows the
      // outcome and the second calls AplicarDecision(true).
      if (bDecision || bTrampa) {
        bDecision = bTrampa = false;
        MostrarRespuesta(pre_->Texto_02);
        return;
      }
      if (evento_ == Evento::Decision)
        pre_->AplicarDecision(true);
      else
        pre_->AplicarPreguntaTrampa();
      IrARelaciones();
      pre_->Continuar();
      break;
    case Evento::RepararLujo:
      pre_->Continuar();
      IrATienda();
      break;
    case Evento::Pregunta:
      pre_->AplicarPregunta(true);
      if (topEnergy_) topEnergy_->AnimateEnergiaWidget();
      IrARelaciones();
      pre_->Continuar();
      break;
    case Evento::PreguntaVideo:
      // No rewarded video service exists yet: the request ends as a video that could not play.
      Activar(PanelLoadingVideo, true);
      VideoNotAvailable();
      pre_->Continuar();
      break;
    case Evento::InvitacionTienda:
      IrATienda();
      if (menu_) menu_->bCompra = true;
      pre_->Continuar();
      if (relacionesGUI_) relacionesGUI_->bAnimations = true;
      break;
    case Evento::InvitacionCasino:
      IrARelaciones();
      // The casino lobby has no entry from here nor a "left without playing" flag yet.
      pre_->bCasino = false;
      pre_->Continuar();
      break;
    default:
      break;
  }
  // With the event cleared, a further OK falls into the default case and cannot apply the same
  // answer twice.
  evento_ = Evento::Ninguno;
}

void PrePartidoGUI::OnButtonCANCELPreguntaClick() {
  if (!pre_) return;
  PrepararBotonesPregunta();
  switch (evento_) {
    case Evento::Manipulacion:
      pre_->bManipulacion = false;
      Seguir();
      return;
    // Declining the repair has no effect of its own; play just goes on, whereas accepting leads to
    // the shop.
    case Evento::RepararLujo:
      Seguir();
      return;
    case Evento::Decision:
      pre_->AplicarDecision(false);
      break;
    case Evento::Trampa:
      pre_->AplicarPreguntaTrampa();
      break;
    case Evento::Pregunta:
    case Evento::PreguntaVideo:
      pre_->AplicarPregunta(false);
      break;
    case Evento::InvitacionTienda:
    case Evento::InvitacionCasino:
      pre_->AplicarPreguntaTienda(false);
      break;
    // No question is pending, so nothing is applied and PrePartido is not moved on.
    default:
      return;
  }
  // Cancelling can come before the first OK, while the two-step flags are still armed, so they are
  // cleared here as well.
  bDecision = bTrampa = false;
  pre_->Continuar();
  evento_ = Evento::Ninguno;
  IrARelaciones();
}

void PrePartidoGUI::OnButtonOKRegalo() {
  Activar(PanelRegalo, false);
  Activar(PanelSelf, false);
  if (menu_) menu_->OnHomeClick();
  if (pre_) pre_->Continuar();
}

// ---- the sponsor-product video

void PrePartidoGUI::PremioVideo() {
  if (superManager_) {
    // The reward depends on the sponsor value before the increase: at 24 it is 15 points, at 25 it
    // is 10.
    const float sponsor = superManager_->Sponsor;
    superManager_->IncrementarRelacion(RelacionesMNG::IdPatrocinadores(),
                                       sponsor < kUmbralVideo ? kPremioVideoBajo : kPremioVideo);
  }
  if (relacionesGUI_) relacionesGUI_->bAnimations = true;
  if (topEnergy_) topEnergy_->AnimateEnergiaWidget();
  IrARelaciones();
  // Takes down the loading panel raised by the OK handler, so every path that pays the reward also
  // removes it.
  Activar(PanelLoadingVideo, false);
}

void PrePartidoGUI::RecompensaVideo() {
  // The backend report and the daily count join when the rewarded video service does.
  PremioVideo();
}

void PrePartidoGUI::RecompensaVideoCancel() { Activar(PanelLoadingVideo, false); }

void PrePartidoGUI::VideoNotAvailable() { PremioVideo(); }

// Returns a number as text, with max excluded: RespuestaRandom(1, 4) gives "1", "2" or "3". max
// must be greater than min, or the range passed on is inverted.
std::string PrePartidoGUI::RespuestaRandom(int min, int max) {
  return std::to_string(platform::Random::IntInclusive(min, max - 1));
}

// Registers the scene references and picture names under text keys. The keys are plain strings, so
// renaming a member does not rename its key. Running state such as evento_ and the objects found
// by Resolve are left out.
void PrePartidoGUI::Describe(platform::ComponentType<PrePartidoGUI>& type) {
  type.Field("Play", &PrePartidoGUI::Play)
      .Field("PanelSelf", &PrePartidoGUI::PanelSelf)
      .Field("PanelPartidos", &PrePartidoGUI::PanelPartidos)
      .Field("PanelDilemas", &PrePartidoGUI::PanelDilemas)
      .Field("PanelMensajes", &PrePartidoGUI::PanelMensajes)
      .Field("PanelPreguntas", &PrePartidoGUI::PanelPreguntas)
      .Field("PanelRegalo", &PrePartidoGUI::PanelRegalo)
      .Field("PanelInventaryFloat", &PrePartidoGUI::PanelInventaryFloat)
      .Field("PanelInventaryFloatBackground", &PrePartidoGUI::PanelInventaryFloatBackground)
      .Field("PanelLoadingVideo", &PrePartidoGUI::PanelLoadingVideo)
      .Field("LabelTitulo", &PrePartidoGUI::LabelTitulo)
      .Field("LabelRelacion1", &PrePartidoGUI::LabelRelacion1)
      .Field("LabelRelacion2", &PrePartidoGUI::LabelRelacion2)
      .Field("SpriteRelacion1", &PrePartidoGUI::SpriteRelacion1)
      .Field("SpriteRelacion2", &PrePartidoGUI::SpriteRelacion2)
      .Field("SpriteBarRelacion1", &PrePartidoGUI::SpriteBarRelacion1)
      .Field("SpriteBarRelacion2", &PrePartidoGUI::SpriteBarRelacion2)
      .Field("LabelMensaje", &PrePartidoGUI::LabelMensaje)
      .Field("LabelPregunta", &PrePartidoGUI::LabelPregunta)
      .Field("ButtonDilema1", &PrePartidoGUI::ButtonDilema1)
      .Field("ButtonDilema2", &PrePartidoGUI::ButtonDilema2)
      .Field("ButtonOKMensaje", &PrePartidoGUI::ButtonOKMensaje)
      .Field("ButtonOKPregunta", &PrePartidoGUI::ButtonOKPregunta)
      .Field("ButtonCancelPregunta", &PrePartidoGUI::ButtonCancelPregunta)
      .Field("ButtonOKRegalo", &PrePartidoGUI::ButtonOKRegalo)
      .Field("DilemaEntrenador1", &PrePartidoGUI::DilemaEntrenador1)
      .Field("DilemaEntrenador2", &PrePartidoGUI::DilemaEntrenador2)
      .Field("DilemaEquipo1", &PrePartidoGUI::DilemaEquipo1)
      .Field("DilemaEquipo2", &PrePartidoGUI::DilemaEquipo2)
      .Field("DilemaFans", &PrePartidoGUI::DilemaFans)
      .Field("DilemaSponsor", &PrePartidoGUI::DilemaSponsor);
}

/*
 * Sends one-letter commands to the station and shows the characters that come back. A button
 * handler usually sets the request text, then writes its letters through an Envois, which calls
 * PortStation::commande() and pauses after a letter. Replies take the opposite path: the notifier
 * hands bytes to recu(), ReceptionStation extracts the characters, and surCaractere carries them
 * to Caractere(), which updates labels and lamps. The port object outlives the screen, so loading
 * attaches that callback and unloading detaches it. The sensor polling loop is stopped through the
 * shared flag FinCapteurs, which other handlers set while the loop is pausing.
 */
#include "diagnostics/station.h"

#include "diagnostics/commun.h"
#include "platform/fs.h"
#include "platform/links.h"
#include "platform/runtime.h"
#include "startup/ecran_frais.h"
#include "state/diagnostics.h"

namespace diagnostics {

namespace {
startup::EcranFrais<StationF>& instance() {
  static startup::EcranFrais<StationF> e;
  return e;
}
}  // namespace

// ---- The port ----------------------------------------------------------------------

PortStation::PortStation() : reception_([this](char c) {
  // The callback is looked up for each character because it is null while no screen is loaded, and
  // calling an empty std::function would throw.
  if (surCaractere) surCaractere(c);
}) {}

// Members are destroyed in reverse order of declaration, so the notifier goes before the link it
// refers to. Keep that order in the class.
PortStation::~PortStation() = default;

bool PortStation::ouvert() const { return lien_ && lien_->isOpen(); }

// Any earlier link is closed first, even when the new number is then refused. After a failed open
// lien_ stays set, which is why ouvert() also asks isOpen().
bool PortStation::ouvrir(int port) {
  fermer();
  if (port <= 0) {
    Trace("Station : aucun port de communication (PortComStation " + std::to_string(port) + ")");
    return false;
  }
  lien_ = platform::links::serial(port, kReglages);
  if (!lien_->open()) {
    Trace("Station : COM" + std::to_string(port) + " non ouvert : " + lien_->lastError());
    return false;
  }
  // Input is cleared before the notifier is attached, so bytes left over from earlier don't reach
  // the screen as fresh replies.
  lien_->clearInput();
  notifieur_ = std::make_unique<platform::ReceiveNotifier>(*lien_, [this](std::string_view o) { recu(o); });
  return true;
}

void PortStation::recu(std::string_view octets) {
  if (octets.empty()) return;
  // Bytes are stamped on the steady clock, so a change of the system time can't stretch or shorten
  // the 300 ms allowed to a frame.
  reception_.recevoir(octets, platform::rt().clock().steadyMs());
}

bool PortStation::commande(char lettre) {
  if (!ouvert()) return false;
  // For 'F' the three bytes are 2, 70, 3. The array has no terminating zero, so its length must be
  // given to the write.
  const char trame[3] = {ReceptionStation::kSTX, lettre, ReceptionStation::kETX};
  if (lien_->write(std::string_view(trame, 3))) return true;
  Trace(std::string("Station : écriture refusée (") + lettre + ") : " + lien_->lastError());
  return false;
}

// The notifier is stopped and released before the link, since it holds a reference to it. Both
// pointers are tested, so closing twice does nothing more.
void PortStation::fermer() {
  if (notifieur_) notifieur_->stop();
  notifieur_.reset();
  if (lien_) lien_->close();
  lien_.reset();
}

PortStation& portStation() {
  static PortStation p;
  // A static initialiser runs once, so the closing action is registered a single time however
  // often portStation() is called.
  static const bool oubli = [] {
    // Tests start each case with the port closed, as the program starts.
    startup::oublisEcrans().push_back([] { portStation().fermer(); });
    return true;
  }();
  (void)oubli;
  return p;
}

// ---- The commands of one handler -----------------------------------------------------

// The writes of one handler, each followed by its pause. Once a write has
// failed the fault label says so and the handler's remaining writes (and
// their pauses) are skipped; once the screen has been left (Sortir during a
// pause) they are skipped silently.
class StationF::Envois {
 public:
  explicit Envois(StationF& f) : f_(f) {}
  // True means the letter was written and its pause is over. The screen may have been left during
  // that pause, so a handler that touches the screen afterwards must test loaded() itself.
  bool operator()(char lettre, double pause) {
    if (echoue_) return false;
    // This test comes before the write: Sortir closes the port as well, and a handler resumed
    // after it would otherwise report a port fault on a screen that is gone.
    if (!f_.loaded()) {
      echoue_ = true;
      return false;
    }
    if (!portStation().commande(lettre)) {
      echoue_ = true;
      f_.Defaut(kPortNonOuvert);
      return false;
    }
    if (pause > 0) Pause(pause);
    return true;
  }
  // Also true when the screen was left, not only after a failed write.
  bool echoue() const { return echoue_; }

 private:
  StationF& f_;
  bool echoue_ = false;
};

// ---- The screen ----------------------------------------------------------------------

StationF::StationF() : Form("StationF") {
  setClientSize(11100, 9345);
  setBorderStyle(platform::kBorderFixedDialog);
  setControlBox(false);
  setShowInTaskbar(false);
  setBackColor(0xFFEAAB);
  setCaption("Communication Station.");

  const platform::Font gras = platform::makeFont("MS Sans Serif", 12, true);
  struct Bouton {
    platform::CommandButton* b;
    const char* texte;
  };
  const Bouton gauche[] = {{&A43Inf, "Démarrage Station"}, {&A5Inf, "Arrêt Temporaire"},
                           {&CommandMixteTI, "Redémarrage"}, {&CommandFin, "Fin"},
                           {&CommandActionneur, "Actionneurs"}};
  double haut = 240;
  for (const Bouton& x : gauche) {
    x.b->move(240, haut, 3255, 720);
    x.b->setCaption(x.texte);
    x.b->setFont(gras);
    haut += 960;
  }
  sortirMI.move(240, 7920, 3255, 720);
  sortirMI.setCaption("Sortir");
  sortirMI.setFont(gras);

  // These labels start hidden: Defaut() reveals the fault label, Caractere() the message label and
  // Capteurs() the sensor label.
  for (platform::Label* l : {&affichCBRecuDef, &affichCBRecu, &LabelCapteurs}) {
    l->setBorderStyle(1);
    l->setVisible(false);
    l->setFont(gras);
    l->setAlignment(platform::kAlignCenter);
  }
  affichCBRecuDef.move(3840, 240, 6960, 720);
  affichCBRecuDef.setBackColor(0xC0C0FF);
  affichCBRecu.move(3840, 1200, 6960, 720);
  affichCBRecu.setBackColor(0xC0FFC0);

  FrameActionneurs.move(3840, 2160, 6960, 6480);
  FrameActionneurs.setCaption("Actionneurs.");
  FrameActionneurs.setBackColor(0xFFEAAB);
  FrameActionneurs.setFont(gras);
  FrameActionneurs.setVisible(false);
  const Bouton actionneurs[] = {{&CommandMoteur, "Moteur S1"},   {&CommandTrappe, "Trappe S2"},
                                {&CommandMarquage, "Marquage S3"}, {&CommandBoucle, "Boucle"},
                                {&CommandCapteurs, "Capteurs"},    {&CommandFinActionneur, "Fin Actionneurs"}};
  haut = 480;
  // Tops run from 480 in steps of 960, so the sixth button starts at 5280 and ends at 6000, inside
  // the frame's height of 6480.
  for (const Bouton& x : actionneurs) {
    x.b->move(480, haut, 6000, 720);
    x.b->setCaption(x.texte);
    x.b->setFont(gras);
    haut += 960;
  }

  LabelCapteurs.move(240, 5280, 3255, 1095);
  LabelCapteurs.setBackColor(kCyanPale);
  for (int i = 0; i < 4; ++i) {
    platform::Shape& s = add<platform::Shape>("EntreeStation", i);
    s.move(480 + 735.0 * i, 5580, 495, 495);
    s.setShape(platform::kCircle);
    s.setFillStyle(0);
    s.setFillColor(i == 0 ? kRougeClair : kBlanc);
    s.setBorderStyle(1);
    s.setVisible(false);
    // Capteurs() and Caractere() use these pointers without a null test, so all four must be
    // filled here. The index is the lamp number used in Caractere().
    EntreeStation[static_cast<std::size_t>(i)] = &s;
  }

  onLoad = [this] { Form_Load(); };
  // The callback captures this screen while the port object lives on, so it must be removed before
  // the screen goes.
  onUnload = [] { portStation().surCaractere = nullptr; };
  A43Inf.onClick = [this] { A43Inf_Click(); };
  A5Inf.onClick = [this] { Commande("Demande D'arrêt.", false, {{'S', 0.5}}); };
  CommandMixteTI.onClick = [this] { Commande("Demande Redémarrage", true, {{'R', 0.5}}); };
  CommandFin.onClick = [this] { CommandFin_Click(); };
  CommandActionneur.onClick = [this] { CommandActionneur_Click(); };
  sortirMI.onClick = [this] { sortirMI_Click(); };
  CommandMoteur.onClick = [this] { Commande("Demande Marche Moteur", false, {{'G', 0.5}}); };
  CommandTrappe.onClick = [this] { Commande("Demande Trappe", false, {{'H', 0.5}}); };
  CommandMarquage.onClick = [this] { Commande("Demande Marquage", false, {{'I', 0.5}}); };
  CommandBoucle.onClick = [this] {
    Envois e(*this);
    e('K', 0.5);
  };
  CommandCapteurs.onClick = [this] { CommandCapteurs_Click(); };
  CommandFinActionneur.onClick = [this] { CommandFinActionneur_Click(); };
}

void StationF::Form_Load() {
  PortStation& p = portStation();
  // Attached before the port is opened, so that a character arriving straight after the opening is
  // not lost.
  p.surCaractere = [this](char c) { Caractere(c); };
  if (p.ouvert()) return;
  if (!p.ouvrir(state::diagnostics().PortComStation)) Defaut(kPortNonOuvert);
}

void StationF::Defaut(const std::string& texte) {
  affichCBRecuDef.setCaption(texte);
  affichCBRecuDef.setVisible(true);
}

// The request text is set before the sends because they block during their pauses; a reply
// arriving meanwhile replaces it. With cacherDefaut false, a fault already displayed stays
// visible.
void StationF::Commande(const std::string& demande, bool cacherDefaut,
                        std::initializer_list<std::pair<char, double>> envois) {
  affichCBRecu.setCaption(demande);
  if (cacherDefaut) affichCBRecuDef.setVisible(false);
  Envois e(*this);
  for (const auto& [lettre, pause] : envois) e(lettre, pause);
}

// Stops the station with 'F', leaves it 1.5 s, then starts it with 'D': the handler takes about 2
// s.
void StationF::A43Inf_Click() { Commande("Demande Démarrage.", true, {{'F', 1.5}, {'D', 0.5}}); }

void StationF::Capteurs(bool visibles) {
  LabelCapteurs.setVisible(visibles);
  for (platform::Shape* s : EntreeStation) s->setVisible(visibles);
}

void StationF::CommandFin_Click() {
  affichCBRecu.setCaption("Demande Arrêt Définitif");
  affichCBRecuDef.setVisible(false);
  // Set before the sends. If this click came during a pause of the polling loop, that loop resumes
  // after this handler, finishes the letters of its turn, then sees the flag and sends its own
  // 'F'.
  state::diagnostics().FinCapteurs = 1;
  FrameActionneurs.setVisible(false);
  Capteurs(false);
  Envois e(*this);
  e('F', 0.5);
  e('F', 0.5);
}

void StationF::CommandActionneur_Click() {
  affichCBRecu.setCaption("Demande Actionneurs");
  Envois e(*this);
  e('F', 1.5);
  e('B', 0.5);
  // Sortir may have been pressed during the 2 s of pauses. A failed write does not prevent the
  // frame from being shown.
  if (loaded()) FrameActionneurs.setVisible(true);
}

// Same stop sequence as CommandFin_Click(), but the fault label is left as it is and the request
// text is emptied.
void StationF::CommandFinActionneur_Click() {
  affichCBRecu.setCaption("");
  state::diagnostics().FinCapteurs = 1;
  FrameActionneurs.setVisible(false);
  Capteurs(false);
  Envois e(*this);
  e('F', 0.5);
  e('F', 0.5);
}

void StationF::CommandCapteurs_Click() {
  auto& d = state::diagnostics();
  affichCBRecu.setCaption("Demande Capteurs");
  // Cleared before the loop, since the previous end of polling left it at 1 and the loop would
  // stop after one turn.
  d.FinCapteurs = 0;
  Capteurs(true);
  // Pale cyan marks a lamp whose state has not been received yet; Caractere() then turns it red or
  // green.
  for (platform::Shape* s : EntreeStation) s->setFillColor(kCyanPale);
  Envois e(*this);
  // One turn takes about 1.4 s: three letters with 0.3 s each, 'b' without a pause, then 0.5 s.
  // The answers arrive during these pauses.
  do {
    e('L', 0.3);
    e('M', 0.3);
    e('N', 0.3);
    e('b', 0);
    // A write that failed leaves nothing to send: the polling ends.
    if (e.echoue()) break;
    affichCBRecu.setCaption("");
    Pause(0.5);
  } while (d.FinCapteurs != 1 && !platform::rt().quitRequested());
  // Envois skips this letter if the screen was left during the last pause.
  e('F', 0);
}

void StationF::sortirMI_Click() {
  state::diagnostics().FinCapteurs = 1;
  portStation().fermer();
  unload();
}

void StationF::Caractere(char c) {
  affichCBRecu.setVisible(true);
  auto message = [this](const char* t) { affichCBRecu.setCaption(t); };
  auto lampe = [this](int i, platform::Color couleur) {
    EntreeStation[static_cast<std::size_t>(i)]->setFillColor(couleur);
  };
  // Case matters: 'a', 'c' and 'd' drive lamps while 'D' is a start reply. Lamp and fault
  // characters leave the message text alone; for instance 'P' turns lamp 0 green and 'O' turns it
  // red.
  switch (c) {
    case 'D': message("Démarrage Ok"); break;
    case 'R': message("Redémarrage Ok"); break;
    case 'S': message("Arrêt Temporaire Ok"); break;
    case 'F': message("Arrêt Ok"); break;
    case 'B': message("Mode Actionneurs"); break;
    case 'G': message("Moteur S1"); break;
    case 'H': message("Trappe S2"); break;
    case 'I': message("Marquage S3"); break;
    case 'J': message("Sortie  S4"); break;
    case 'K': message("Mode Boucle"); break;
    case 'X':
    case 'Y': message("Bouton E1 "); break;
    case '0': message("Démarrage validé"); break;
    case 'O': lampe(0, kRougeClair); break;
    case 'P': lampe(0, kVert); break;
    case 'Q': lampe(1, kRougeClair); break;
    case 'a': lampe(1, kVert); break;
    case 'E': lampe(2, kRougeClair); break;
    case 'Z': lampe(2, kVert); break;
    case 'c': lampe(3, kRougeClair); break;
    case 'd': lampe(3, kVert); break;
    case '1': Defaut("Bourrage Entrée E2"); break;
    case '2': Defaut("Non Occupation E3"); break;
    case '3': Defaut("Bourrage Entrée E3"); break;
    case '4': Defaut("Non Occupation  E4"); break;
    case '5': Defaut("Bourrage Entrée E4"); break;
    // The single byte is converted because one above 127 is not valid UTF-8 on its own.
    default: affichCBRecu.setCaption("Reçu : " + platform::fs::cp1252ToUtf8(std::string_view(&c, 1))); break;
  }
}

StationF& stationF() { return instance().get(); }

}  // namespace diagnostics

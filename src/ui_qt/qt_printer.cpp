/*
 * Draws the program's documents with a QPainter on a QPrinter, bound either to a system printer or
 * to a PDF file. Nothing is opened until the first drawing: the drawing methods and endDoc() go
 * through commencer(), which creates the printer, begins the painter and applies the font, pen and
 * orientation kept in fields until then. The first failure is recorded by echouer() and sets
 * echec_, after which drawing does nothing and endDoc() returns false. A PDF is made away from its
 * target, and endDoc() has it written there once the painter has ended.
 */
#include "ui_qt/qt_printer.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace ui_qt {

namespace {

using platform::Printer;

class QtPrinter final : public Printer {
 public:
  // The services are kept by reference, so they must outlive the printer; the settings are a copy
  // of its own.
  QtPrinter(const ServicesImpression& services, ReglagesImpression r) : s_(services), reglages_(std::move(r)) {
    // The printer's own font until the document sets one.
    font_.name = "Arial";
    font_.size = 10;
  }

  // Covers a document dropped before endDoc(): the painter is ended while its printer still
  // exists. For a PDF the target is left alone, since only endDoc() writes it.
  ~QtPrinter() override {
    if (painter_.isActive()) painter_.end();
    oublierProvisoire();
    if (memoire_ >= 0) ::close(memoire_);
  }

  void setUnits(Units u) override { units_ = u; }
  void setPortrait(bool portrait) override {
    portrait_ = portrait;
    if (printer_) printer_->setPageOrientation(portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
  }
  platform::Font font() const override { return font_; }
  void setFont(const platform::Font& f) override {
    font_ = f;
    if (painter_.isActive()) painter_.setFont(qfontImprimante());
  }
  void setForeColor(platform::Color c) override {
    couleur_ = c;
    if (painter_.isActive()) appliquerStylo();
  }
  void setPenWidth(int pixels) override {
    epaisseur_ = pixels;
    if (painter_.isActive()) appliquerStylo();
  }

  // Before the document begins there is no device to measure on, so the width is estimated at 0.55
  // of the font size per UTF-16 unit. Ten letters at 10 points give 55 points, or 1100 twips; the
  // resolution cancels out between the estimate and versUnites().
  double textWidth(const std::string& utf8) const override {
    if (!painter_.isActive()) return versUnites(estimationLargeur(utf8));
    return versUnites(QFontMetricsF(qfontImprimante(), printer_.get()).horizontalAdvance(QString::fromStdString(utf8)));
  }
  double textHeight(const std::string&) const override {
    // Estimated as 1.2 times the font size: 10 points give 12 points, or 240 twips.
    if (!painter_.isActive()) return versUnites(font_.size * 1.2 * resolution() / 72.0);
    return versUnites(QFontMetricsF(qfontImprimante(), printer_.get()).height());
  }
  double pageWidth() const override {
    // Until a printer exists the page is taken as 19 cm wide, and 27.7 cm high in pageHeight();
    // afterwards both come from the printable area of the real page.
    return printer_ ? versUnites(printer_->pageRect(QPrinter::DevicePixel).width()) : versUnites(19.0 / 2.54 * resolution());
  }
  double pageHeight() const override {
    return printer_ ? versUnites(printer_->pageRect(QPrinter::DevicePixel).height())
                    : versUnites(27.7 / 2.54 * resolution());
  }

  void text(double x, double y, const std::string& utf8) override {
    if (!commencer()) return;
    // drawText() places the baseline at the point given, so the ascent is added to make y the top
    // of the text.
    const QFontMetricsF m(qfontImprimante(), printer_.get());
    painter_.drawText(QPointF(enPixels(x), enPixels(y) + m.ascent()), QString::fromStdString(utf8));
  }
  void line(double x1, double y1, double x2, double y2) override {
    if (!commencer()) return;
    painter_.drawLine(QPointF(enPixels(x1), enPixels(y1)), QPointF(enPixels(x2), enPixels(y2)));
  }
  void box(double x1, double y1, double x2, double y2, const platform::Color* fill) override {
    if (!commencer()) return;
    // The corners may come in either order; normalized() below keeps width and height from being
    // negative.
    const QRectF r(QPointF(enPixels(x1), enPixels(y1)), QPointF(enPixels(x2), enPixels(y2)));
    // With a fill the rectangle is painted without an outline; a null fill draws the outline
    // alone, in the current pen.
    if (fill)
      painter_.fillRect(r.normalized(), couleurQt(*fill));
    else
      painter_.drawRect(r.normalized());
  }
  void newPage() override {
    if (!commencer()) return;
    if (!printer_->newPage()) echouer("La page suivante n'a pas pu être commencée.");
  }

  // A document with no drawing is begun here and comes out as a blank page. The painter must end
  // before the PDF is read, since ending it is what completes the file.
  bool endDoc() override {
    if (!commencer()) return false;
    const bool fin = painter_.end();
    if (!fin || printer_->printerState() == QPrinter::Error) {
      echouer("Le document n'a pas pu être envoyé à l'imprimante.");
      return false;
    }
    if (memoire_ >= 0) return ecrirePdf();
    return true;
  }

  std::string error() const override { return erreur_; }
  std::string errorForJournal() const override { return journal_; }

 private:
  int resolution() const { return printer_ ? printer_->resolution() : 1200; }
  // Twips are 1440 to the inch, the other unit 2.54 (centimetres): at 1200 dots per inch, 720
  // twips are 600 pixels. versUnites() is the exact inverse, and both use the same resolution().
  double enPixels(double v) const {
    return units_ == Units::Twips ? v * resolution() / 1440.0 : v * resolution() / 2.54;
  }
  double versUnites(double pixels) const {
    return units_ == Units::Twips ? pixels * 1440.0 / resolution() : pixels * 2.54 / resolution();
  }
  double estimationLargeur(const std::string& utf8) const {
    return static_cast<double>(QString::fromStdString(utf8).size()) * font_.size * 0.55 * resolution() / 72.0;
  }
  QFont qfontImprimante() const {
    QFont q = s_.police(font_);
    // Set again in points, so that the size follows the printer's resolution whatever size
    // police() gave the font.
    q.setPointSizeF(font_.size);
    return q;
  }
  QColor couleurQt(platform::Color c) const {
    const platform::Color r = s_.couleur(c);
    return QColor(platform::redOf(r), platform::greenOf(r), platform::blueOf(r));
  }
  // The width counts the printer's own pixels; zero or a negative width is raised to 1.
  void appliquerStylo() { painter_.setPen(QPen(couleurQt(couleur_), std::max(1, epaisseur_))); }

  void echouer(const std::string& cause, const std::string& journal) {
    // Only the first failure keeps its words, as later ones are often its consequences.
    if (erreur_.empty()) {
      erreur_ = cause;
      journal_ = journal;
    }
    echec_ = true;
  }
  void echouer(const std::string& cause) { echouer(cause, cause); }
  // A failure caught: its cause in French, its own words for the journal.
  void echouer(std::exception_ptr e) {
    std::string journal = "exception";
    // Rethrown only to learn its type: what is not a std::exception has no text and is journalled
    // as "exception".
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& x) {
      journal = x.what();
    } catch (...) {
    }
    echouer(s_.cause(e), journal);
  }
  // A failure of the host on the PDF file.
  void echouerSysteme(int err) {
    // Wrapped as a filesystem_error so that an errno takes the same road to a French cause as an
    // exception from the file layer.
    const std::error_code code(err, std::generic_category());
    echouer(std::make_exception_ptr(std::filesystem::filesystem_error("impression", reglages_.fichierPdf, code)));
  }

  // The PDF file replaced by the document made in memory, through a
  // temporary file of its own beside it, every write checked. Whatever fails
  // (the file layer, the current folder gone from under a relative name,
  // memory) fails the print, and the mapping goes.
  bool ecrirePdf() {
    struct stat st {};
    // Tested before mapping, because mmap() refuses a length of zero.
    if (::fstat(memoire_, &st) != 0 || st.st_size <= 0) {
      echouer(reglages_.fichierPdf + " : le document est vide.");
      return false;
    }
    const auto taille = static_cast<std::size_t>(st.st_size);
    void* octets = ::mmap(nullptr, taille, PROT_READ, MAP_PRIVATE, memoire_, 0);
    if (octets == MAP_FAILED) {
      echouerSysteme(errno);
      return false;
    }
    // Declared outside the try block, so the mapping lasts through the write and is released on
    // either return.
    struct Projection {
      void* octets;
      std::size_t taille;
      ~Projection() { ::munmap(octets, taille); }
    } projection{octets, taille};
    try {
      s_.ecrireFichier(reglages_.fichierPdf, std::string_view(static_cast<const char*>(octets), taille));
      return true;
    } catch (...) {
      echouer(std::current_exception());
      return false;
    }
  }

  // Without /proc (a chroot, a container that does not mount it) the memory
  // file has no name to give the PDF engine: the document is made in a file
  // of its own, in a folder of its own under the temporary folder, named only
  // until the engine has opened it.
  bool fichierProvisoire() {
    std::error_code ec;
    std::string dossier = (std::filesystem::temp_directory_path(ec) / "ihm-impression-XXXXXX").string();
    // Without a temporary folder the path above would be a relative one, hence the fixed fallback.
    if (ec) dossier = "/tmp/ihm-impression-XXXXXX";
    if (!::mkdtemp(dossier.data())) {
      echouerSysteme(errno);
      return false;
    }
    provisoire_ = std::filesystem::path(dossier) / "document.pdf";
    const int fd = ::open(provisoire_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      // Saved first, since the unlink and rmdir in the clean-up may overwrite errno.
      const int err = errno;
      oublierProvisoire();
      echouerSysteme(err);
      return false;
    }
    ::close(memoire_);
    // The temporary file takes the memory file's place, so ecrirePdf() reads either through the
    // same descriptor, which stays valid after the name is removed.
    memoire_ = fd;
    return true;
  }
  // The file goes before its folder, as rmdir() removes only an empty one. Clearing the path makes
  // a second call do nothing.
  void oublierProvisoire() {
    if (provisoire_.empty()) return;
    ::unlink(provisoire_.c_str());
    ::rmdir(provisoire_.parent_path().c_str());
    provisoire_.clear();
  }

  // The document begins with its first drawing.
  bool commencer() {
    // Tested first, so that a failed document is not begun again by the next drawing.
    if (echec_) return false;
    if (painter_.isActive()) return true;
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!reglages_.fichierPdf.empty()) {
      // The document is made in memory; the file is written once it is whole.
      memoire_ = ::memfd_create("impression", MFD_CLOEXEC);
      if (memoire_ < 0) {
        echouerSysteme(errno);
        return false;
      }
      const QString memoire = QStringLiteral("/proc/self/fd/%1").arg(memoire_);
      // When the fallback fails it has already recorded its cause, so there is nothing to add
      // here.
      if (::access(memoire.toLocal8Bit().constData(), W_OK) != 0 && !fichierProvisoire()) return false;
      // Set explicitly, because the /proc name has no .pdf suffix from which Qt could tell the
      // format.
      printer_->setOutputFormat(QPrinter::PdfFormat);
      printer_->setOutputFileName(provisoire_.empty() ? memoire : QString::fromStdString(provisoire_.string()));
      // The title comes from the target's name, not from the temporary one: "releve.2.pdf" gives
      // "releve.2".
      printer_->setDocName(QFileInfo(QString::fromStdString(reglages_.fichierPdf)).completeBaseName());
    } else {
      const QPrinterInfo info = reglages_.imprimante.empty()
                                    ? QPrinterInfo::defaultPrinter()
                                    : QPrinterInfo::printerInfo(QString::fromStdString(reglages_.imprimante));
      if (info.isNull()) {
        echouer(reglages_.imprimante.empty() ? "Aucune imprimante par défaut."
                                             : "Imprimante introuvable : " + reglages_.imprimante);
        return false;
      }
      printer_->setPrinterName(info.printerName());
    }
    // Must precede begin() for the first page to take the orientation.
    printer_->setPageOrientation(portrait_ ? QPageLayout::Portrait : QPageLayout::Landscape);
    const bool commence = painter_.begin(printer_.get());
    oublierProvisoire();  // the engine has the file open, or never will
    if (!commence) {
      echouer("L'impression n'a pas pu commencer.");
      return false;
    }
    // begin() resets the painter's state, so the font and pen chosen earlier are applied only now.
    painter_.setFont(qfontImprimante());
    appliquerStylo();
    return true;
  }

  const ServicesImpression& s_;
  ReglagesImpression reglages_;
  // Declared before painter_, hence destroyed after it: a painter must not outlive the device it
  // draws on.
  std::unique_ptr<QPrinter> printer_;
  QPainter painter_;
  int memoire_ = -1;  // the PDF document while it is made
  std::filesystem::path provisoire_;  // its name until the engine opens it, where there is no /proc
  Units units_ = Units::Twips;
  bool portrait_ = true;
  platform::Font font_;
  platform::Color couleur_ = 0;
  int epaisseur_ = 1;
  bool echec_ = false;
  std::string erreur_;
  std::string journal_;
};

}  // namespace

}  // namespace ui_qt

extern "C" platform::Printer* ihm_module_impression(const ui_qt::ServicesImpression* services,
                                                    const ui_qt::ReglagesImpression& reglages) {
  // The size is the first member, so it can be compared before the rest of the layout is relied
  // on. The caller owns the printer returned.
  if (!services || services->taille != sizeof(ui_qt::ServicesImpression)) return nullptr;
  return new ui_qt::QtPrinter(*services, reglages);
}

// An empty window of the start screen's size: what a launch costs with Qt
// and nothing of ours. With --text it shows one line of text, as every
// screen of ours does: a window that draws text loads the font system.
#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class Window : public QWidget {
 public:
  explicit Window(bool text) : text_(text) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (text_) p.drawText(20, 40, "Une ligne de texte");
  }

 private:
  bool text_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Window w(argc > 1 && QString(argv[1]) == "--text");
  w.setWindowTitle("BareQtWindow");
  w.setWindowFlag(Qt::FramelessWindowHint);
  w.resize(887, 707);
  w.show();
  return app.exec();
}

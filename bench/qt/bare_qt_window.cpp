// An empty window of the start screen's size: what a launch costs with Qt
// and nothing of ours.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget w;
  w.setWindowTitle("BareQtWindow");
  w.setWindowFlag(Qt::FramelessWindowHint);
  w.resize(887, 707);
  w.show();
  return app.exec();
}

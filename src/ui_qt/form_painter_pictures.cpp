// Image controls and picture boxes, and the pictures read from their files.
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <map>

#include "ui_qt/form_painter.h"
#include "ui_qt/form_painter_detail.h"

namespace ui_qt {

using namespace platform;
using namespace detail;

namespace detail {

// An empty or unreadable picture draws nothing and leaves the background as it is. Without stretch
// the picture keeps its own size and may pass the edges of r, so the callers set a clip first.
void drawPicture(QPainter& p, const Picture& pic, const QRect& r, bool stretch) {
  if (pic.empty()) return;
  const QImage img = loadImage(pic.hostPath);
  if (img.isNull()) return;
  if (stretch)
    p.drawImage(r, img);
  else
    p.drawImage(r.topLeft(), img);
}

// No background is filled here, unlike in drawPictureBox, so an image control without a picture
// leaves its inside as it was.
void drawImageControl(QPainter& p, const Image& im, const QRect& r) {
  QRect inner = r;
  if (im.borderStyle() == 1) {
    sunken(p, r);
    inner = r.adjusted(2, 2, -2, -2);
  }
  p.save();
  p.setClipRect(inner, Qt::IntersectClip);
  drawPicture(p, im.picture(), inner, im.stretch());
  p.restore();
}

void drawPictureBox(QPainter& p, const PictureBox& pb, const QRect& r) {
  QRect inner = r;
  if (pb.borderStyle() == 1) {
    sunken(p, r);
    inner = r.adjusted(2, 2, -2, -2);
  }
  p.fillRect(inner, qcolor(pb.backColor()));
  p.save();
  p.setClipRect(inner, Qt::IntersectClip);
  drawPicture(p, pb.picture(), inner, false);
  p.restore();
}

}  // namespace detail

// ---- Pictures ---------------------------------------------------------------------------

QImage loadImage(const std::string& hostPath) {
  // Size and date of the file as they were when the image was read; both must still match for the
  // entry to be used.
  struct Entry {
    QImage image;
    qint64 size = -1;
    QDateTime modified;
  };
  // Shared by all calls for the whole run and without a lock, so the calls must come from one
  // thread.
  static std::map<std::string, Entry> cache;
  if (hostPath.empty()) return {};
  const QFileInfo info(qstr(hostPath));
  if (!info.exists()) return {};
  auto it = cache.find(hostPath);
  // A file rewritten on disk fails this test and is read again at the next paint.
  if (it != cache.end() && it->second.size == info.size() && it->second.modified == info.lastModified())
    return it->second.image;
  // The format told by the first bytes, named to the reader so that only the
  // plugin of that format is loaded; any other picture is left to every plugin.
  QFile file(info.filePath());
  // peek doesn't move the file position, so the reader still gets the picture from its first byte.
  const QByteArray head = file.open(QIODevice::ReadOnly) ? file.peek(8) : QByteArray();
  QByteArray format;
  if (head.startsWith("GIF8")) format = "gif";
  else if (head.startsWith("\xFF\xD8\xFF")) format = "jpeg";
  else if (head.startsWith("\x89PNG")) format = "png";
  else if (head.startsWith("BM")) format = "bmp";
  QImageReader reader(&file, format);
  reader.setAutoDetectImageFormat(format.isEmpty());
  reader.setDecideFormatFromContent(format.isEmpty());
  // A failed read is stored too, as a null image, so a broken file isn't decoded again at every
  // paint.
  Entry e{reader.read(), info.size(), info.lastModified()};
  // Past 256 entries the whole cache is dropped. Images already handed out stay valid, since a
  // QImage shares its pixels by reference count.
  if (cache.size() > 256) cache.clear();
  cache[hostPath] = e;
  return e.image;
}

}  // namespace ui_qt

/*
 * Decides, before any window exists, whether Qt Quick and the embedded web engine draw in
 * software. A backend set through the environment, or --rendering opengl, is left as it is.
 * Otherwise "software", or a probe that finds no hardware OpenGL renderer, switches both to
 * software.
 */
#include "qt/rendering.h"

#include <QByteArray>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtGlobal>

namespace pv::qt {

namespace {

// True when OpenGL is there and drawn by a graphics card, not by the processor.
bool hardwareOpenGL() {
    QOpenGLContext context;
    if (!context.create()) return false;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface)) return false;
    const auto* renderer = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    const QByteArray name = QByteArray(renderer ? renderer : "").toLower();
    context.doneCurrent();
    // A context or surface that cannot be made, an empty renderer name, or a name of a known
    // software rasteriser all count as no hardware.
    return !name.isEmpty() && !name.contains("llvmpipe") && !name.contains("softpipe") &&
           !name.contains("swrast") && !name.contains("software");
}

}  // namespace

void chooseRendering(const std::string& chosen) {
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND")) return;
    if (chosen == "opengl") return;
    if (chosen != "software" && hardwareOpenGL()) return;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // The web engine takes its own flag. It is appended only once, with a separating blank when
    // other flags are already set.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--disable-gpu")) {
        flags += flags.isEmpty() ? "--disable-gpu" : " --disable-gpu";
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    }
}

}  // namespace pv::qt

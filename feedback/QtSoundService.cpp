#include "feedback/QtSoundService.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>
#include <QtGlobal>

#include <atomic>

namespace {

// Every sound effect reports a machine without an audio device on its own: the messages after the
// first say nothing new and are dropped. Effects may report from their own threads.
constexpr char NoDeviceMessage[] = "No audio device detected";
QtMessageHandler PreviousHandler = nullptr;
std::atomic<bool> NoDeviceReported = false;
std::atomic<int> Services = 0;

void OnceAboutTheDevice(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message == QLatin1String(NoDeviceMessage) && NoDeviceReported.exchange(true))
        return;
    if (PreviousHandler)
        PreviousHandler(type, context, message);
}

} // namespace

QtSoundService::QtSoundService(const QString& folder, QObject* parent) : QObject(parent), folder_(folder) {
    if (Services++ == 0)
        PreviousHandler = qInstallMessageHandler(OnceAboutTheDevice);
}

void QtSoundService::PreloadCues() {
    for (int n = 1; n <= CueCount(); ++n)
        Preload(CueFileName(n));
}

QtSoundService::~QtSoundService() {
    if (installed_)
        SetSoundService(nullptr);
    Stop();
    // The effects, which may still report, go before the handler does.
    qDeleteAll(effects_);
    effects_.clear();
    if (--Services == 0)
        qInstallMessageHandler(PreviousHandler);
}

void QtSoundService::Install() {
    SetSoundService(this);
    installed_ = true;
}

void QtSoundService::Preload(const std::string& fileName) {
    const QString name = QString::fromStdString(fileName);
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        effects_.contains(name))
        return;
    const QFileInfo file(folder_ + name);
    // A missing file gets no effect at all: Qt would report it on the console each time it is played.
    if (!file.isFile())
        return;
    auto* effect = new QSoundEffect(this);
    effect->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    effects_.insert(name, effect);
}

void QtSoundService::Stop() {
    // Never asks isPlaying(): without an audio device it stays true for ever.
    if (current_)
        current_->stop();
    current_ = nullptr;
}

void QtSoundService::PlayAsync(const std::string& fileName) {
    Stop();
    QSoundEffect* effect = Effect(fileName);
    if (!effect) {
        Preload(fileName);
        effect = Effect(fileName);
    }
    if (!effect || effect->status() == QSoundEffect::Error)
        return;
    current_ = effect;
    effect->play();
}

QSoundEffect* QtSoundService::Effect(const std::string& fileName) const {
    return effects_.value(QString::fromStdString(fileName), nullptr);
}

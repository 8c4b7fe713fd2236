#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;

namespace marlume {

// A listening Unix-domain stream socket, private to the user, that no failed accept can close:
// running out of descriptors or memory is a passing state, after which it accepts again. (A
// QLocalServer stops listening for good at its first failed accept.)
class LocalListener : public QObject {
    Q_OBJECT
public:
    explicit LocalListener(QObject* parent = nullptr);
    ~LocalListener() override;
    LocalListener(const LocalListener&) = delete;
    LocalListener& operator=(const LocalListener&) = delete;

    // Listens at path with a socket file of mode 0600. Whatever is at path is replaced.
    bool listen(const QString& path);
    bool isListening() const { return descriptor_ >= 0; }
    QString errorString() const { return error_; }

signals:
    // A peer connected; the receiver owns the descriptor.
    void peerConnected(int descriptor);
    // Accepting failed for lack of descriptors or memory. A receiver connected directly may close
    // some before the accept is tried again.
    void exhausted();

private:
    void acceptPending();
    void pauseAccepting();

    int descriptor_ = -1;
    QString path_;
    QString error_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace marlume

#pragma once
// Small program-wide routines: spreading the controls of a panel that is too
// narrow, an empty text file, the system's proxy, opening a file in a
// browser and the question about substitution variables in string literals.
#include "common/SubstVars.h"

#include <QList>
#include <QString>

namespace tw {

// A control's place in its panel, as FitPanelControls moves it.
struct TControlBox {
    int Left = 0;
    int Width = 0;
};
// Orders boxes by their left edge.
struct TControlLeftComparer {
    int Compare(const TControlBox* left, const TControlBox* right) const { return left->Left - right->Left; }
};
// When the controls reach beyond the client width, narrows the gaps between
// them (the first control stays); with fewer than two nothing moves.
void FitPanelControls(QList<TControlBox*> controls, int clientWidth, int margin);

// Creates the file or empties it, through the checked save.
void CreateEmptyTextFile(const QString& fileName);

// A proxy list as the system gives it ("host:port", or entries such as
// "http=host:port;https=..."): the http entry's server and the digits of its
// port. False with empty texts when the list names no server and port.
bool ParseProxyList(const QString& list, QString& server, QString& port);
// The system's named proxy: http_proxy (or HTTP_PROXY) of the environment,
// a URL or host:port.
bool ReadProxySettings(QString& server, QString& port);

// An HTML file goes to the external browser of the preferences when one is
// set (the file as its one argument); anything else to the desktop's opener
// as a file URL. Reports nothing when it cannot be opened.
void OpenInBrowser(const QString& fileName);

// The preference's mode; under svPrompt, svAllow when no substitution
// variable stands in a string literal, else the user's answer (Yes: svAllow,
// No: svIgnore), stored in the preferences and the registry when the box's
// check box was ticked.
TSubstVarInStrMode AskSubstVarsInStrings(const QString& text);

} // namespace tw

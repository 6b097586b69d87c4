/*
 * Connects two menu actions to the help window and the about box, both looked up only when
 * triggered, so either may be set after binding.
 */
#include "mainwin/HelpCommands.h"

#include <QAction>

#include "feedback/D_Erdisp.h"
#include "feedback/HelpWindow.h"
#include "feedback/Tc_about.h"

THelpCommands::THelpCommands(const Parts& parts) {
    connect(parts.mHelp, &QAction::triggered, this, [this] { ShowHelp(WelcomeTopic); });
    connect(parts.mAbout, &QAction::triggered, this, [] {
        if (AboutBox)
            AboutBox->ShowAboutBox();
    });
}

void THelpCommands::ShowHelp(const char* topic) {
    if (!help_)
        return;
    Guarded([&] { help_->ShowTopic(QString::fromLatin1(topic)); });
}

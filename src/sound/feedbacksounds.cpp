/*
 * Gives the file names of the feedback sounds. The numbered variants take their number from
 * draw(), which uses the generator handed to the constructor, or else the global one.
 */
#include "feedbacksounds.h"

#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace qb
{

FeedbackSounds::FeedbackSounds(Random random)
    : m_random(std::move(random))
{
}

int FeedbackSounds::draw(int bound) const
{
    const int n = m_random ? m_random(bound) : int(QRandomGenerator::global()->bounded(bound));
    // An answer outside [0, bound) falls back to 0. For example, a test generator that returns 7
    // for bound 6 yields right_0.mp3.
    return n >= 0 && n < bound ? n : 0;
}

QString FeedbackSounds::right() const { return u"right_%1.mp3"_s.arg(draw(6)); }

QString FeedbackSounds::wrong() const { return u"wrong_%1.mp3"_s.arg(draw(8)); }

QString FeedbackSounds::think() const { return u"think%1.mp3"_s.arg(draw(4)); }

QString FeedbackSounds::toolbarPrompt(const QString &hint)
{
    return hint.isEmpty() ? QString() : hint + u".mp3"_s;
}

} // namespace qb

/*
 * Each update moves by direction times speed times seconds; (1, 0), 100 and 0.5 s give (50, 0).
 */
#include "TranslateAnimation.h"

TranslateAnimation::TranslateAnimation(sf::Vector2f direction, float speed)
    : m_direction(direction), m_speed(speed)
{
}

void TranslateAnimation::update(float deltaTime, sf::Transform& transform)
{
    transform.translate((m_direction * m_speed) * deltaTime);
}

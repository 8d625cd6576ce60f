/*
 * Update adds a small rotation each frame: a spinRate of 90 over 0.02 s turns 1.8 degrees.
 */
#include "scenery/spinner.hpp"

#include "engine/core/time.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/type_builder.hpp"

void Spinner::Describe(engine::TypeBuilder<Spinner, engine::MonoBehaviour>& type) {
  type.Name("Spinner").Field("spinRate", &Spinner::spinRate);
}

void Spinner::Update() { transform().Rotate(spinRate * engine::Time::deltaTime()); }

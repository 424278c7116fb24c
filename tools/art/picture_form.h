#pragma once
// The two forms of every element picture. The lesson form shows the symbol with X1, X2 and
// Y and a truth table whose Y column is empty: nothing on the screen gives the output away
// before the learner has set both inputs, and the output indicator is the check. The
// reference form «с ответами» adds the formula, the rule in words and the full table, for
// the teacher's explanation and the pupil's revision.

namespace art {

enum class PictureForm { kLesson, kReference };

}  // namespace art

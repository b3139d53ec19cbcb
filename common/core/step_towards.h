// StepTowards: the fractional line stepper of the line tool. Moves the point (x, y), in cells,
// towards the target cell in steps of 0.1 * speed along the leading axis, the other axis
// following by an error term, at most ten steps per call. True once the truncated point lies
// in the target cell.
#pragma once

bool StepTowards(double* x, double* y, int targetX, int targetY, double speed);

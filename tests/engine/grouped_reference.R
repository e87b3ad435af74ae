# SPDX-License-Identifier: MIT
# Produces the reference figures of grouped_results_test.cpp: the grouped formulas on rep() of
# the values (an interval standing at its midpoint), the histogram on an interval series's own
# intervals, its accumulated frequencies, and k and M of the interval rules for large totals.
# Run: Rscript tests/engine/grouped_reference.R   (R is needed only to regenerate them)
# Fixed format with d decimals. A binary value that is itself a tie of its last decimal (0,125)
# the program rounds away from 0 and printf to the even digit: the test says so at that row.
f <- function(v, d) gsub(".", ",", sprintf(paste0("%.", d, "f"), v), fixed = TRUE)
# The texts of the estimates: general format with 4 significant digits. Where the binary value
# is itself a tie of its last digit (13,125) the program rounds away from 0 and printf to the even
# digit: the test says so at that row.
g <- function(v, p = 4) {
  s <- formatC(v, digits = p, format = "g")
  s <- sub("e\\+?(-?)0*([0-9]+)$", "E\\1\\2", s)
  gsub(".", ",", trimws(s), fixed = TRUE)
}
full <- function(v) sprintf("%.17g", v)

# ----- the estimates -----
samples <- list(
  list(name = "a value series of 30", kind = "Values", x = c(1, 2, 3, 4, 5), n = c(3, 7, 12, 6, 2)),
  list(name = "heights of 100 students in 5-cm classes", kind = "Intervals",
       a = c(150, 155, 160, 165, 170, 175), b = c(155, 160, 165, 170, 175, 180),
       n = c(4, 12, 30, 36, 14, 4)),
  list(name = "a single group", kind = "Values", x = 2.5, n = 10),
  list(name = "zero frequencies at both ends and inside", kind = "Values",
       x = c(-1.5, 0, 0.25, 7, 9), n = c(0, 5, 0, 3, 0)),
  list(name = "a total of 10 000", kind = "Values", x = c(10, 20, 30, 40),
       n = c(1234, 4321, 3000, 1445)),
  list(name = "a mean just below a tie of its fourth digit", kind = "Values", x = c(1, 1.001),
       n = c(1, 1)),
  list(name = "an interval series of 10 000 with an empty interval", kind = "Intervals",
       a = c(-0.5, 0.5, 1.5, 2.5), b = c(0.5, 1.5, 2.5, 3.5), n = c(2500, 0, 6000, 1500)),
  list(name = "a single interval", kind = "Intervals", a = 2.2, b = 2.4, n = 3),
  list(name = "frequencies on a tie of their last decimal", kind = "Intervals", a = c(0, 2, 4),
       b = c(2, 4, 6), n = c(1, 3, 4)),
  list(name = "intervals of unequal widths", kind = "Intervals", a = c(0, 1, 3),
       b = c(1, 3, 7), n = c(2, 6, 4)))
cat("// --- estimates: name, kind, groups, mean, S0^2, S^2, S0 and their texts ---\n")
for (s in samples) {
  x <- if (s$kind == "Values") s$x else (s$a + s$b) / 2
  v <- rep(x, s$n)
  m <- mean(v); ss <- sum((v - m)^2)
  groups <- if (s$kind == "Values") paste0("{", s$x, ", ", s$x, ", ", s$n, "}", collapse = ", ")
            else paste0("{", s$a, ", ", s$b, ", ", s$n, "}", collapse = ", ")
  cat(sprintf('{"%s", GroupedKind::%s, {%s},\n {%s, %s, %s, %s},\n {"%s", "%s", "%s", "%s"}},\n',
              s$name, s$kind, groups, full(m), full(ss / (length(v) - 1)), full(ss / length(v)),
              full(sqrt(ss / (length(v) - 1))), g(m), g(ss / (length(v) - 1)), g(ss / length(v)),
              g(sqrt(ss / (length(v) - 1)))))
}

# ----- an interval series's histogram and ogive -----
cat("// --- the histogram on the given intervals ---\n")
for (s in samples) {
  if (s$kind != "Intervals") next
  N <- sum(s$n); h <- s$b - s$a
  cat(sprintf("// %s\n", s$name))
  for (j in seq_along(s$n))
    cat(sprintf('{"%d", "%s", "%s", "%s", "%s", "%s", "%s"},\n', j, f(s$a[j], 2), f(s$b[j], 2),
                f(h[j], 3), f(s$n[j], 1), f(s$n[j] / N, 2), f(s$n[j] / (N * h[j]), 4)))
  cat("// ogive\n")
  acc <- c(0, cumsum(s$n))
  ends <- c(s$a[1], s$b)
  for (i in seq_along(ends)) {
    F <- acc[i] / N
    cat(sprintf('{"%s", "%d", "%s"},\n', g(ends[i], 15), acc[i],
                if (F == 0) "0" else if (F == 1) "1" else f(F, 6)))
  }
}

# ----- k and M for totals beyond 500 -----
course <- function(n) {
  if (n <= 100) {
    r <- floor(sqrt(n)); if (r * r == n) return(c(r, r))
    d <- function(c) abs(round(n / c) - n / c)
    k <- if (d(r) > d(r + 1)) r + 1 else r
  } else {
    lg <- log10(n); c <- round(c(2, 3, 4) * lg); d <- abs(round(n / c) - n / c)
    k <- c[max(which(d == min(d)))]
  }
  c(k, round(n / k))
}
held <- function(n, k) { k <- min(k, n); m <- round(n / k); if ((k - 1) * m + 1 > n) m <- n %/% k; c(k, m) }
cat("// --- k and M: n, course, Sturges, typed 7 ---\n")
for (n in c(3, 4, 99, 100, 101, 10000, 123457, 1e9, 999999999999999, 1e15)) {
  cc <- course(n); st <- held(n, floor(1 + 3.322 * log10(n) + 0.5)); ty <- held(n, 7)
  cat(sprintf("{%s, {%d, %s}, {%d, %s}, {%d, %s}},\n", format(n, scientific = FALSE), cc[1],
              format(cc[2], scientific = FALSE), st[1], format(st[2], scientific = FALSE), ty[1],
              format(ty[2], scientific = FALSE)))
}
